#pragma once
// A test bench for the ads network: two show operations and log-only results.
#include <string>

#include "engine/core/Component.h"
#include "platform/ads/AdListener.h"

namespace revline {

class AdsTestCust : public Component, public AdListener {
public:
    std::string gameId;  // from the ads settings
    const std::string myPlacementId = "rewardedVideo";
    const bool TestMode = true;

    // Both show the rewarded placement; only the message when it is not ready differs.
    void ShowInterstitialAd();
    void ShowRewardedAd();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void onAdsFinish(const std::string& placementId, AdResult result) override;

private:
    void showOr(const char* notReadyMessage);
};

}  // namespace revline
