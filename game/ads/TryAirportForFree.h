#pragma once
// The try-Airport-for-free advert button; the AdManager grants the reward.
#include "game/ads/RewardedAdButton.h"

namespace revline {

class TryAirportForFree : public RewardedAdButton {
protected:
    const char* finishMessage() const override { return "Airport Unlocked For One Time"; }
    const char* skipMessage() const override { return "Saary Saar Airport locked Because You Skipped"; }
};

}  // namespace revline
