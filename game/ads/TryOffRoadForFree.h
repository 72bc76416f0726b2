#pragma once
// The try-OffRoad-for-free advert button; the AdManager grants the reward.
#include "game/ads/RewardedAdButton.h"

namespace revline {

class TryOffRoadForFree : public RewardedAdButton {
protected:
    const char* finishMessage() const override { return "OffRoad Unlocked For One Time"; }
    const char* skipMessage() const override { return "Saary Saar OffRoad locked Because You Skipped"; }
};

}  // namespace revline
