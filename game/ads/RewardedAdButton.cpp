/*
 * Ties one button to the network's signals. Start sets the button's first state, connects the
 * click and three signals, and only then initializes the network, so a signal raised during that
 * call is heard. The first finished advert or network error leads to detach, which ends both the
 * signals and the click.
 */
#include "game/ads/RewardedAdButton.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Widgets.h"
#include "platform/ads/AdNetwork.h"

namespace revline {

void RewardedAdButton::Awake() {
    if (AdNetwork* network = AdNetwork::of(engine())) gameId = network->settings().gameId;
}

void RewardedAdButton::Start() {
    AdNetwork* network = AdNetwork::of(engine());
    myButton.reset(gameObject().getComponent<Button>());
    if (myButton) {
        // Read once here because the placement may have become ready before this button was
        // listening, and that signal would not reach it.
        myButton->interactable = network && network->isReady(myPlacementId);
        clickHandler_ = myButton->handlers.add([this] { ShowRewardedVideo(); });
    }
    if (!network) return;
    // Nothing reaches an object on its way out.
    auto live = [this] { return !gameObject().isDestroying(); };
    ready_ = network->placementReady.connect([this, live](const std::string& id) {
        if (live()) placementReady(id);
    });
    error_ = network->networkError.connect([this, live](const std::string&) {
        if (live()) detach();
    });
    // The placement id is dropped on purpose: the end of another button's advert also disarms this
    // one.
    finished_ = network->advertFinished.connect([this, live](const std::string&, AdResult result) {
        if (live()) advertFinished(result);
    });
    // Test adverts only when the settings ask for them, like the controller: a button must not
    // turn a release build's adverts into test adverts.
    network->initialize(gameId, network->settings().testMode);
}

void RewardedAdButton::OnDestroy() { detach(); }

void RewardedAdButton::ShowRewardedVideo() {
    AdNetwork* network = AdNetwork::of(engine());
    if (network && network->isReady(myPlacementId)) {
        network->show(myPlacementId);
    } else {
        log().info("ad not ready at the moment! Please try again later!");
    }
}

// The signal carries whichever placement became ready, so others are filtered out.
void RewardedAdButton::placementReady(const std::string& placementId) {
    if (placementId == myPlacementId && myButton) myButton->interactable = true;
}

// Whatever placement finished.
void RewardedAdButton::advertFinished(AdResult result) {
    switch (result) {
    case AdResult::Failed: log().warning("The ad did not finish due to an error"); break;
    case AdResult::Skipped: log().info(skipMessage()); break;
    case AdResult::Finished: log().info(finishMessage()); break;
    }
    detach();
}

// Can run more than once, after an advert and again from OnDestroy: the zeroed clickHandler_ keeps
// the handler from being removed twice and makes armed() false. The button's interactable state is
// left as it was.
void RewardedAdButton::detach() {
    ready_.disconnect();
    error_.disconnect();
    finished_.disconnect();
    if (clickHandler_ && myButton) myButton->handlers.remove(clickHandler_);
    clickHandler_ = 0;
}

}  // namespace revline

using revline::RewardedAdButton;
REVLINE_COMPONENT(RewardedAdButton, field(&RewardedAdButton::myPlacementId, "myPlacementId"))
