#include "platform/ads/AdOverlay.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/MenuScreen.h"
#include "engine/ui/Widgets.h"

namespace revline {
namespace {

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

}  // namespace

std::string AdOverlay::titleFor(const std::string& placementId) {
    static const std::pair<const char*, const char*> titles[] = {
        {"rewardedVideoFC", "Free coins"},
        {"rewardedVideoTCFF", "Try this car"},
    };
    for (const auto& [id, title] : titles)
        if (placementId == id) return title;
    return "Advertisement";
}

AdOverlay::AdOverlay(Engine& engine, const std::string& title, float seconds, float skipAfter, bool testMode,
                     std::function<void(AdResult)> onClose)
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
    label(widget(engine, "Title", top, mid, mid, mid, {0, 110}, {1000, 80}), title, 52, kWhite)->bold = true;
    label(widget(engine, "Placement", top, mid, mid, mid, {0, 50}, {1000, 40}),
          testMode ? "Test advertisement" : "Advertisement", 22, Color{0.7f, 0.72f, 0.78f, 1});
    countdown_.reset(label(widget(engine, "Countdown", top, mid, mid, mid, {0, -40}, {1000, 50}), "", 30, kWhite));

    auto button = [&](const char* name, const char* text, AdResult result) {
        GameObject* o = widget(engine, name, top, {1, 1}, {1, 1}, {1, 1}, {-24, -24}, {170, 56});
        o->addComponent<Image>()->color = Color{0.85f, 0.86f, 0.9f, 1};
        o->addComponent<Button>()->handlers.add([onClose, result] { onClose(result); });
        label(widget(engine, "Label", &o->transform(), {0, 0}, {1, 1}, mid, {0, 0}, {0, 0}), text, 26,
              Color{0.1f, 0.1f, 0.12f, 1});
        o->setActive(false);
        return o;
    };
    skip_.reset(button("Skip", "Skip", AdResult::Skipped));
    close_.reset(button("Close", "Close", AdResult::Finished));
    // By keyboard and gamepad: the focus on Close (or Skip), Escape skips.
    screen_.reset(root->addComponent<MenuScreen>());
    screen_->defaultFocus = {Ref<GameObject>(close_.get()), Ref<GameObject>(skip_.get())};
    refresh();
}

AdOverlay::~AdOverlay() {
    if (root_) engine_.destroy(root_.get());
}

void AdOverlay::tick(float unscaledDt) {
    elapsed_ += unscaledDt;
    refresh();
}

void AdOverlay::refresh() {
    const bool over = ended();
    if (countdown_) {
        const int left = static_cast<int>(std::ceil(seconds_ - elapsed_));
        countdown_->text =
            over ? "Thanks for watching" : "Advert ends in " + std::to_string(left < 0 ? 0 : left) + " s";
    }
    if (skip_) skip_->setActive(!over && elapsed_ >= skipAfter_);
    if (close_) close_->setActive(over);
    if (screen_) screen_->cancelButton.reset(over ? close_.get() : skip_.get());
}

}  // namespace revline
