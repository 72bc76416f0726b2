#pragma once
// The try-car-for-free advert button; the AdManager grants the reward.
#include "game/ads/RewardedAdButton.h"

namespace revline {

class TryCarForFreeAd : public RewardedAdButton {
protected:
    const char* finishMessage() const override { return "Car Unlocked For One Time"; }
    const char* skipMessage() const override { return "Saary Saar Car locked Because You Skipped"; }
};

}  // namespace revline
