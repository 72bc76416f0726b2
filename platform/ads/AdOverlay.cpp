/*
 * Builds a full-screen advert from canvas objects in the constructor and then drives it by elapsed
 * time alone. tick adds to elapsed_, and refresh works out the labels, the corner button, the
 * progress bar and the current picture from that number, so no step depends on the one before. The
 * buttons only report a result through onClose; the objects go when the overlay is destroyed.
 * Parts are held by Ref and tested before use, because the objects can be removed from outside
 * while the overlay still exists. AdNotice is a smaller relative, built once and then merely
 * timed.
 */
#include "platform/ads/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/MenuScreen.h"
#include "engine/ui/Widgets.h"

namespace revline {
namespace {

// Callers here use two layouts: equal anchors with an explicit size for a box at a fixed point,
// and anchors from 0 to 1 with zero size to fill the parent. A null parent is passed for the root
// objects.
GameObject* widget(Engine& e, const std::string& name, Transform* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                   Vec2 position, Vec2 size) {
    GameObject* o = e.createObject(name, parent);
    auto* rect = o->addComponent<RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->pivot = pivot;
    rect->sizeDelta = size;
    rect->setAnchoredPosition(position);
    return o;
}

Text* label(GameObject* o, const std::string& text, int size, Color color) {
    auto* t = o->addComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    return t;
}

const Color kWhite{1, 1, 1, 1};
const Color kGrey{0.7f, 0.72f, 0.78f, 1};

}  // namespace

// The whole id has to match, case included: "rewardedVideoFC" gives "Free coins", while
// "rewardedVideo" falls through to the general heading.
std::string AdOverlay::titleFor(const std::string& placementId) {
    static const std::pair<const char*, const char*> titles[] = {
        {"rewardedVideoFC", "Free coins"},
        {"rewardedVideoTCFF", "Try this car"},
    };
    for (const auto& [id, title] : titles)
        if (placementId == id) return title;
    return "Advertisement";
}

// Everything hangs below root, so destroying root is enough to remove it all. Texts that change
// are created empty and the corner buttons inactive; the refresh() at the end fills and chooses
// them, so the overlay is already right before the first tick.
AdOverlay::AdOverlay(Engine& engine, const std::string& title, const std::vector<AdPicture>& reel, float seconds,
                     float skipAfter, bool testMode, std::function<void(AdResult)> onClose)
    : engine_(engine), seconds_(seconds), skipAfter_(skipAfter) {
    const Vec2 mid{0.5f, 0.5f};
    GameObject* root = widget(engine, "AdvertOverlay", nullptr, {0, 0}, {1, 1}, mid, {0, 0}, {0, 0});
    root->addComponent<Canvas>()->sortingOrder = sortingOrder;
    // Scene loads requested before or during the advert must not take it down.
    engine.dontDestroyOnLoad(root);
    root_.reset(root);
    Transform* top = &root->transform();

    auto* backdrop = widget(engine, "Backdrop", top, {0, 0}, {1, 1}, mid, {0, 0}, {0, 0})->addComponent<Image>();
    backdrop->color = Color{0.05f, 0.06f, 0.09f, 1};
    backdrop->raycastTarget = true;  // nothing under the advert takes a click

    // What the player is watching for, not the placement's id.
    label(widget(engine, "Title", top, mid, mid, mid, {0, 300}, {1000, 70}), title, 46, kWhite)->bold = true;
    label(widget(engine, "Placement", top, mid, mid, mid, {0, 258}, {1000, 30}),
          testMode ? "Test advertisement" : "Advertisement", 20, kGrey);

    // The game's own pictures, one after another.
    for (const AdPicture& p : reel)
        if (auto texture = engine.assets().texture(p.picture)) {
            // The two vectors grow together, so one index names a picture and its texture;
            // showPicture relies on that. A picture that does not load is left out of both, and
            // the rest share its time.
            reel_.push_back(p);
            textures_.push_back(std::move(texture));
        }
    if (!reel_.empty()) {
        // The frame is 16 units larger each way than the 720 by 405 picture at the same centre,
        // which leaves a border of 8 on every side.
        widget(engine, "Frame", top, mid, mid, mid, {0, 20}, {736, 421})->addComponent<Image>()->color =
            Color{0.22f, 0.24f, 0.3f, 1};
        picture_.reset(widget(engine, "Picture", top, mid, mid, mid, {0, 20}, {720, 405})->addComponent<Image>());
        caption_.reset(label(widget(engine, "Caption", top, mid, mid, mid, {0, -222}, {1000, 40}), "", 30, kWhite));
        caption_->bold = true;
    }
    countdown_.reset(label(widget(engine, "Countdown", top, mid, mid, mid, {0, -268}, {1000, 40}), "", 26, kGrey));
    const Vec2 bottom{0.5f, 0.0f};
    widget(engine, "Track", top, {0, 0}, {1, 0}, bottom, {0, 0}, {0, 10})->addComponent<Image>()->color =
        Color{0.16f, 0.17f, 0.21f, 1};
    progress_.reset(widget(engine, "Progress", top, {0, 0}, {1, 0}, bottom, {0, 0}, {0, 10})->addComponent<Image>());
    progress_->color = Color{0.95f, 0.66f, 0.12f, 1};

    const Vec2 corner{1, 1};
    // Anchor and pivot are both the top right corner, so this moves a button 24 units in from each
    // edge. Skip, its waiting label and Close all use this one rectangle, and refresh shows one at
    // a time.
    const Vec2 cornerAt{-24, -24};
    const Vec2 buttonSize{170, 56};
    auto button = [&](const char* name, const char* text, AdResult result) {
        GameObject* o = widget(engine, name, top, corner, corner, corner, cornerAt, buttonSize);
        o->addComponent<Image>()->color = Color{0.85f, 0.86f, 0.9f, 1};
        // onClose and result are captured by value because the handler runs long after the
        // constructor's parameters are gone. onClose must hold a function, as calling an empty
        // std::function throws.
        o->addComponent<Button>()->handlers.add([onClose, result] { onClose(result); });
        label(widget(engine, "Label", &o->transform(), {0, 0}, {1, 1}, mid, {0, 0}, {0, 0}), text, 26,
              Color{0.1f, 0.1f, 0.12f, 1});
        o->setActive(false);
        return o;
    };
    // Where Skip comes, how long until it does.
    GameObject* wait = widget(engine, "SkipWait", top, corner, corner, corner, cornerAt, buttonSize);
    wait->addComponent<Image>()->color = Color{0.2f, 0.21f, 0.26f, 1};
    skipWaitText_.reset(
        label(widget(engine, "Label", &wait->transform(), {0, 0}, {1, 1}, mid, {0, 0}, {0, 0}), "", 24, kGrey));
    skipWait_.reset(wait);
    skip_.reset(button("Skip", "Skip", AdResult::Skipped));
    close_.reset(button("Close", "Close", AdResult::Finished));
    // By keyboard and gamepad: the focus on Close (or Skip), Escape skips.
    screen_.reset(root->addComponent<MenuScreen>());
    screen_->defaultFocus = {Ref<GameObject>(close_.get()), Ref<GameObject>(skip_.get())};
    refresh();
}

AdOverlay::~AdOverlay() {
    // root_ is empty when something else has already removed the objects, and then there is
    // nothing left to destroy.
    if (root_) engine_.destroy(root_.get());
}

void AdOverlay::tick(float unscaledDt) {
    elapsed_ += unscaledDt;
    refresh();
}

// Each picture has an equal share of the advert (never less than pictureSeconds): it fades in,
// then drifts across and closes in a little, the next one drifting the other way.
void AdOverlay::showPicture() {
    if (!picture_ || reel_.empty()) return;
    // Without this return the end would wrap round: 15 s over five pictures gives 15 / 3 = 5,
    // which the modulo turns into picture 0, starting its fade again.
    if (ended() && picture_->sprite) return;  // the last picture stays while Close waits
    // Four pictures in 15 s get 3.75 s each. Ten would get 1.5 s, which is raised to 3 s, so only
    // the first five are seen.
    const float share = std::max(pictureSeconds, seconds_ / static_cast<float>(reel_.size()));
    const float at = std::min(elapsed_, seconds_);
    const auto index = static_cast<std::size_t>(at / share) % reel_.size();
    const float into = at - std::floor(at / share) * share;
    const float t = std::clamp(into / share, 0.0f, 1.0f);
    // The visible window shrinks from the whole texture to 0.8 of it. At the end of its share an
    // even picture shows 0.2 to 1 across and an odd one 0 to 0.8. The offset is a part of what the
    // window leaves free, so it stays inside the texture.
    const float size = 1.0f - 0.2f * t;
    const float across = index % 2 == 0 ? t : 1.0f - t;
    picture_->sprite = textures_[index];
    picture_->uvRect = Vec4{(1.0f - size) * across, (1.0f - size) * 0.5f, size, size};
    // The fade takes the first 0.4 s of each share: 0.1 s in, alpha is 0.25.
    picture_->color.a = std::clamp(into / 0.4f, 0.0f, 1.0f);
    if (caption_) caption_->text = reel_[index].caption;
}

void AdOverlay::refresh() {
    const bool over = ended();
    if (countdown_) {
        // Rounded up, so the last fraction of a second still reads 1 s.
        const int left = static_cast<int>(std::ceil(seconds_ - elapsed_));
        countdown_->text =
            over ? "Thanks for watching" : "Advert ends in " + std::to_string(left < 0 ? 0 : left) + " s";
    }
    // Exactly one of Skip, its waiting label and Close is active after this. If skipAfter_ is not
    // below seconds_, the advert ends first and Skip is not offered.
    const bool skippable = !over && elapsed_ >= skipAfter_;
    if (skip_) skip_->setActive(skippable);
    if (skipWait_) skipWait_->setActive(!over && !skippable);
    if (skipWaitText_)
        skipWaitText_->text =
            "Skip in " + std::to_string(std::max(1, static_cast<int>(std::ceil(skipAfter_ - elapsed_))));
    if (close_) close_->setActive(over);
    // Once the advert is over, cancel has to point at Close, so that it reports Finished rather
    // than Skipped.
    if (screen_) screen_->cancelButton.reset(over ? close_.get() : skip_.get());
    // A zero length counts as complete, which also avoids dividing by zero.
    if (progress_) progress_->fillAmount = seconds_ > 0 ? std::clamp(elapsed_ / seconds_, 0.0f, 1.0f) : 1.0f;
    showPicture();
}

// Time passes only through tick and nothing here removes the notice by itself: its owner checks
// over() and destroys it.
AdNotice::AdNotice(Engine& engine, const std::string& text) : engine_(engine) {
    const Vec2 mid{0.5f, 0.5f};
    GameObject* root = widget(engine, "AdvertNotice", nullptr, {0, 0}, {1, 1}, mid, {0, 0}, {0, 0});
    root->addComponent<Canvas>()->sortingOrder = AdOverlay::sortingOrder;
    engine.dontDestroyOnLoad(root);
    root_.reset(root);
    const Vec2 low{0.5f, 0.0f};
    GameObject* panel = widget(engine, "Panel", &root->transform(), low, low, low, {0, 40}, {420, 60});
    panel->addComponent<Image>()->color = Color{0.05f, 0.06f, 0.09f, 0.92f};
    label(widget(engine, "Text", &panel->transform(), {0, 0}, {1, 1}, mid, {0, 0}, {0, 0}), text, 26, kWhite);
}

AdNotice::~AdNotice() {
    if (root_) engine_.destroy(root_.get());
}

}  // namespace revline
