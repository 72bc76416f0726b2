#pragma once
// The full-screen advert the simulated network puts over the game: ordinary UI objects on a canvas
// above every other overlay, showing pictures of the game itself (slowly panned, one after
// another), a countdown, a skip button after a few seconds and a close button at the end.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "platform/ads/AdListener.h"

namespace revline {

class Engine;
class GameObject;
class Image;
class MenuScreen;
class Text;
struct Texture;

// A picture of the game an advert shows (a map's preview) and the line under it.
struct AdPicture {
    std::string picture;  // an image in the content folder
    std::string caption;
};

class AdOverlay {
public:
    static constexpr int sortingOrder = 2000;
    // Each picture is on show at least this long.
    static constexpr float pictureSeconds = 3.0f;

    // onClose runs when the player presses skip (Skipped) or close (Finished).
    AdOverlay(Engine& engine, const std::string& title, const std::vector<AdPicture>& reel, float seconds,
              float skipAfter, bool testMode, std::function<void(AdResult)> onClose);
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
    void showPicture();

    Engine& engine_;
    float seconds_;
    float skipAfter_;
    float elapsed_ = 0;
    std::vector<AdPicture> reel_;  // the pictures that load, each beside its texture
    std::vector<std::shared_ptr<Texture>> textures_;
    Ref<GameObject> root_;
    Ref<GameObject> skip_;
    Ref<GameObject> skipWait_;
    Ref<GameObject> close_;
    Ref<Text> countdown_;
    Ref<Text> skipWaitText_;
    Ref<Image> picture_;
    Ref<Text> caption_;
    Ref<Image> progress_;
    Ref<MenuScreen> screen_;
};

// The line that stays a moment after an advert was skipped: "Skipped: no reward". It takes no
// clicks and no keys; the game goes on under it.
class AdNotice {
public:
    static constexpr float seconds = 2.5f;
    static constexpr const char* skippedText = "Skipped: no reward";

    AdNotice(Engine& engine, const std::string& text);
    ~AdNotice();
    AdNotice(const AdNotice&) = delete;
    AdNotice& operator=(const AdNotice&) = delete;

    void tick(float unscaledDt) { left_ -= unscaledDt; }
    bool over() const { return left_ <= 0 || !root_; }

private:
    Engine& engine_;
    float left_ = seconds;
    Ref<GameObject> root_;
};

}  // namespace revline
