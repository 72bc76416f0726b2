#pragma once
// A button that shows a rewarded advert: enabled when its placement is ready, shows the advert on
// click and logs how it ended. It grants nothing; the AdManager does. After the first advert of
// any placement ends (or the network reports an error) it stops listening and its click shows
// nothing, until its scene is loaded again. It hears the network through connections that end
// with it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "platform/ads/AdListener.h"

namespace revline {

class Button;

class RewardedAdButton : public Component {
public:
    std::string gameId;  // from the ads settings, not scene data
    Ref<Button> myButton;
    std::string myPlacementId = "rewardedVideo";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool armed() const { return clickHandler_ != 0; }

protected:
    virtual std::string finishMessage() const = 0;
    virtual std::string skipMessage() const = 0;

private:
    void ShowRewardedVideo();
    void placementReady(const std::string& placementId);
    void advertFinished(AdResult result);
    void detach();

    int clickHandler_ = 0;
    Connection ready_, error_, finished_;
};

}  // namespace revline
