#pragma once
// The free-coins advert button; the AdManager grants the reward.
#include "game/ads/RewardedAdButton.h"

namespace revline {

class FreeCoins : public RewardedAdButton {
protected:
    std::string finishMessage() const override { return "You Got Free Coins"; }
    std::string skipMessage() const override { return "Saary Saar No Free Coins Because You Skipped"; }
};

}  // namespace revline
