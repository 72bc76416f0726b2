/*
 * Turns mouse and touch input into hovering, slider moves and clicks. Each update feeds the mouse
 * and then the touches through press, drag and release, which share one map of pointers held down.
 * Press and release find their widget by walking the catcher list from the last drawn back to the
 * first. That list is built from the gathered widgets, and both are kept until the layout's
 * version changes.
 */
#include "engine/ui/UiEventSystem.h"

#include <algorithm>

#include "engine/ui/Widgets.h"

namespace revline {
namespace {

constexpr int mousePointer = -1;

// The last cast is unchecked, so the component must be a Button, Toggle or Slider.
bool interactable(const Component& c) {
    if (c.is<Button>()) return static_cast<const Button&>(c).interactable;
    if (c.is<Toggle>()) return static_cast<const Toggle&>(c).interactable;
    return static_cast<const Slider&>(c).interactable;
}

bool contains(const glm::vec4& a, glm::vec2 p) {
    return p.x >= a.x && p.y >= a.y && p.x <= a.x + a.z && p.y <= a.y + a.w;
}

// Maps the pointer's place across the area onto the slider's range: with x 100, width 200 and a
// range of 0 to 10, a pointer at 150 gives t 0.25 and the value 2.5. Beyond either end it clamps;
// an area without width gives the minimum.
void setSliderFrom(Slider& slider, const glm::vec4& area, glm::vec2 reference) {
    const float t = area.z > 0.0f ? std::clamp((reference.x - area.x) / area.z, 0.0f, 1.0f) : 0.0f;
    slider.setValue(slider.minValue + (slider.maxValue - slider.minValue) * t);
}

}  // namespace

UiEventSystem::UiEventSystem(Engine& engine) : engine_(engine) {}

const std::vector<UiNode>& UiEventSystem::widgets() const {
    const std::uint64_t version = UiLayout::version(engine_);
    // The zero count forces the first gathering even if the layout's version is still 0, the value
    // widgetsVersion_ starts with.
    if (widgetsGathered_ == 0 || version != widgetsVersion_) {
        widgets_ = UiLayout::widgets(engine_);
        widgetsVersion_ = version;
        ++widgetsGathered_;
    }
    return widgets_;
}

const std::vector<UiEventSystem::Catcher>& UiEventSystem::catchers() const {
    const std::vector<UiNode>& nodes = widgets();
    // Must come after widgets(), which may have just raised the count.
    if (catchersFrom_ == widgetsGathered_) return catchers_;
    catchers_.clear();
    for (const UiNode& n : nodes) {
        Catcher c{
            n.rect,
            {n.object->getComponent<Button>(), n.object->getComponent<Toggle>(), n.object->getComponent<Slider>()},
            n.object->getComponent<Image>(),
            n.overlay};
        if (c.widgets[0] || c.widgets[1] || c.widgets[2] || c.image) catchers_.push_back(c);
    }
    catchersFrom_ = widgetsGathered_;
    return catchers_;
}

const UiEventSystem::Catcher* UiEventSystem::topCatcher(glm::vec2 screenPoint, Component** found) const {
    const UiLayout layout(screen_);
    const glm::vec2 p = layout.toReference(screenPoint);
    const bool onlyOverlays = engine_.input().blocked();
    const std::vector<Catcher>& all = catchers();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (onlyOverlays && !it->overlay) continue;
        // Interactables catch the pointer even when not interactable (a greyed button); images
        // only when marked as raycast targets.
        // The list is rebuilt whenever anything is (de)activated or destroyed, so its objects are
        // live: being enabled is all a widget still needs.
        Component* widget = nullptr;
        for (Component* w : it->widgets)
            if (!widget && w && w->enabled()) widget = w;
        // An object whose Button, Toggle and Slider are all disabled can still block through its
        // image.
        if (!widget && !(it->image && it->image->enabled() && it->image->raycastTarget)) continue;
        if (!contains(layout.area(*it->rect), p)) continue;
        *found = widget;
        return &*it;
    }
    return nullptr;
}

Component* UiEventSystem::hitTest(glm::vec2 screenPoint) const {
    Component* widget = nullptr;
    // The topmost catcher decides, even if it is a blocker.
    if (!topCatcher(screenPoint, &widget)) return nullptr;
    return widget && interactable(*widget) ? widget : nullptr;
}

bool UiEventSystem::catchesPointer(glm::vec2 screenPoint) const {
    Component* widget = nullptr;
    return topCatcher(screenPoint, &widget) != nullptr;
}

bool UiEventSystem::isPressed(const Component* widget) const {
    if (!widget) return false;
    for (const auto& [id, pointer] : pointers_)
        if (pointer.pressed.get() == widget) return true;
    return false;
}

void UiEventSystem::press(int id, glm::vec2 position) {
    Pointer& p = pointers_[id];
    p.position = position;
    p.pressed.reset(hitTest(position));
    // Moves a slider to the pointer on the press itself, before any movement.
    drag(id, position);
}

void UiEventSystem::drag(int id, glm::vec2 position) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    it->second.position = position;
    // Goes by the widget pressed, not the one under the pointer, so a slider keeps following after
    // the pointer leaves it.
    Component* pressed = it->second.pressed.get();
    if (pressed && pressed->is<Slider>()) {
        auto& slider = static_cast<Slider&>(*pressed);
        const UiLayout layout(screen_);
        if (auto* rect = slider.gameObject().getComponent<RectTransform>())
            setSliderFrom(slider, layout.area(*rect), layout.toReference(position));
    }
}

void UiEventSystem::release(int id, glm::vec2 position) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Component* pressed = it->second.pressed.get();
    // Erased before the hit test and the click, so the press ends even when the pointer lifts
    // elsewhere.
    pointers_.erase(it);
    // A widget greyed while held no longer passes the hit test, so it gets no click.
    if (!pressed || hitTest(position) != pressed) return;
    engine_.guard(*pressed, "a click", [&] {
        if (pressed->is<Button>()) static_cast<Button*>(pressed)->click();
        else if (pressed->is<Toggle>()) static_cast<Toggle*>(pressed)->click();
    });
}

void UiEventSystem::afterUpdate() {
    Input& input = engine_.input();
    if (input.capturing()) return;  // a press being captured for a binding clicks nothing
    // The UI reads the pointer even while game input is blocked: an overlay must stay usable.
    const glm::vec2 mouse = input.mousePosition();
    bool down, held, up;
    {
        // Scoped to these three reads, so the click handlers run further down are outside it.
        const Input::ReadThrough through(input);
        down = input.getMouseButtonDown(0);
        held = input.getMouseButton(0);
        up = input.getMouseButtonUp(0);
    }
    const std::vector<Touch> touches = input.touches();

    hovered_.reset(hitTest(mouse));
    if (down) {
        press(mousePointer, mouse);
        // Decided at the press and kept while the button is held: a drag begun on the UI still
        // counts as on it after leaving.
        input.setPointerOnUi(catchesPointer(mouse));
    } else if (held) {
        drag(mousePointer, mouse);
    } else {
        input.setPointerOnUi(false);
    }
    // Separate from the chain above, so a press and release within one frame still click.
    if (up) release(mousePointer, mouse);
    for (const Touch& t : touches) {
        switch (t.phase) {
        case TouchPhase::Began: press(t.fingerId, t.position); break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary: drag(t.fingerId, t.position); break;
        case TouchPhase::Ended: release(t.fingerId, t.position); break;
        }
    }
}

}  // namespace revline
