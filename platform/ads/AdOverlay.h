#pragma once
// The full-screen advert the simulated network puts over the game: ordinary UI objects on a canvas
// above every other overlay, with a countdown, a skip button after a few seconds and a close
// button at the end.
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "platform/ads/AdListener.h"

namespace revline {

class Engine;
class GameObject;
class MenuScreen;
class Text;

class AdOverlay {
public:
    static constexpr int sortingOrder = 2000;

    // onClose runs when the player presses skip (Skipped) or close (Finished).
    AdOverlay(Engine& engine, const std::string& title, float seconds, float skipAfter, bool testMode,
              std::function<void(AdResult)> onClose);
    ~AdOverlay();  // removes the objects
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    // Advances the countdown by unscaled time: adverts play on whatever the game's time scale is.
    void tick(float unscaledDt);
    // Its objects were removed by someone else.
    bool gone() const { return !root_; }
    bool ended() const { return elapsed_ >= seconds_; }

    // The heading of the game's own placements ("Free coins", "Try this car"); "Advertisement"
    // for any other.
    static std::string titleFor(const std::string& placementId);

private:
    void refresh();

    Engine& engine_;
    float seconds_;
    float skipAfter_;
    float elapsed_ = 0;
    Ref<GameObject> root_;
    Ref<GameObject> skip_;
    Ref<GameObject> close_;
    Ref<Text> countdown_;
    Ref<MenuScreen> screen_;
};

}  // namespace revline
