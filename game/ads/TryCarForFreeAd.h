#pragma once
// The try-car-for-free advert button; the AdManager grants the reward.
#include "game/ads/RewardedAdButton.h"

namespace revline {

class TryCarForFreeAd : public RewardedAdButton {
protected:
    std::string finishMessage() const override { return "Car Unlocked For One Time"; }
    std::string skipMessage() const override { return "Saary Saar Car locked Because You Skipped"; }
};

}  // namespace revline
