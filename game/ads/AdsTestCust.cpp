/*
 * Takes its game id in Awake, then listens to the network and initializes it in test mode in
 * Start. Both show operations go through showOr, and outcomes end in the log. OnDestroy takes the
 * listener off again.
 */
#include "game/ads/AdsTestCust.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "platform/ads/AdNetwork.h"

namespace revline {

void AdsTestCust::Awake() {
    if (AdNetwork* network = AdNetwork::of(engine())) gameId = network->settings().gameId;
}

void AdsTestCust::Start() {
    AdNetwork* network = AdNetwork::of(engine());
    if (!network) return;
    // Listening starts before initialize, so nothing reported during it is missed.
    network->addListener(*this);
    network->initialize(gameId, TestMode);
}

void AdsTestCust::OnDestroy() {
    if (AdNetwork* network = AdNetwork::of(engine())) network->removeListener(*this);
}

// A missing network is treated like an advert that is not ready: the caller's message is logged.
void AdsTestCust::showOr(const char* notReadyMessage) {
    AdNetwork* network = AdNetwork::of(engine());
    if (network && network->isReady(myPlacementId)) {
        network->show(myPlacementId);
    } else {
        log().info(notReadyMessage);
    }
}

void AdsTestCust::ShowInterstitialAd() { showOr("Interstitial ad not ready at the moment! Please try again later!"); }

void AdsTestCust::ShowRewardedAd() { showOr("Rewarded video is not ready at the moment! Please try again later!"); }

// The placement is ignored, so adverts shown by other components are logged here too.
void AdsTestCust::onAdsFinish(const std::string&, AdResult result) {
    switch (result) {
    case AdResult::Failed: log().warning("The ad did not finish due to an error."); break;
    case AdResult::Skipped: log().warning("You did not get A Reward because you skipped"); break;
    case AdResult::Finished: log().warning("You Got A Reward"); break;
    }
}

}  // namespace revline

using revline::AdsTestCust;
REVLINE_COMPONENT(AdsTestCust, op("ShowInterstitialAd", &AdsTestCust::ShowInterstitialAd),
                  op("ShowRewardedAd", &AdsTestCust::ShowRewardedAd))
