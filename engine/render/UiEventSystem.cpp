/*
 * Turns mouse and touch input into hovering, clicks and slider movement on widgets. Once per
 * update afterUpdate() reads the input and passes each pointer through press(), drag() and
 * release(), which share pointers_, a map from pointer id to position and the widget taken at the
 * press. hitTest() picks that widget from the layout's nodes, topmost first. A widget keeps its
 * pointer until release, wherever the pointer moves meanwhile.
 */
#include "engine/render/UiEventSystem.h"

#include <algorithm>

#include "engine/ui/Widgets.h"

namespace revline::render {
namespace {

// The mouse's key in pointers_, where touches are keyed by fingerId.
constexpr int mousePointer = -1;

// The first enabled widget in the order button, toggle, slider decides; if it is not interactable
// the answer is null, without trying the next kind.
Component* interactableOn(GameObject& o)
{
    if (auto* b = o.getComponent<Button>(); b && b->isActiveAndEnabled()) return b->interactable ? b : nullptr;
    if (auto* t = o.getComponent<Toggle>(); t && t->isActiveAndEnabled()) return t->interactable ? t : nullptr;
    if (auto* s = o.getComponent<Slider>(); s && s->isActiveAndEnabled()) return s->interactable ? s : nullptr;
    return nullptr;
}

// Widgets that catch the pointer: interactables (even when not interactable, like a greyed
// button) and images marked as raycast targets.
bool catchesPointer(GameObject& o)
{
    for (Component* c : {static_cast<Component*>(o.getComponent<Button>()), static_cast<Component*>(o.getComponent<Toggle>()),
                         static_cast<Component*>(o.getComponent<Slider>())})
        if (c && c->isActiveAndEnabled()) return true;
    const auto* image = o.getComponent<Image>();
    return image && image->isActiveAndEnabled() && image->raycastTarget;
}

bool contains(const glm::vec4& a, glm::vec2 p)
{
    return p.x >= a.x && p.y >= a.y && p.x <= a.x + a.z && p.y <= a.y + a.w;
}

void setSliderFrom(Slider& slider, const glm::vec4& area, glm::vec2 reference)
{
    // With an area starting at 100 and 200 wide, a pointer at 150 gives t = 0.25, so a 0 to 10
    // slider is set to 2.5. Beyond the ends t is clamped, and a zero width gives the minimum
    // instead of dividing by zero.
    const float t = area.z > 0.0f ? std::clamp((reference.x - area.x) / area.z, 0.0f, 1.0f) : 0.0f;
    slider.setValue(slider.minValue + (slider.maxValue - slider.minValue) * t);
}

} // namespace

UiEventSystem::UiEventSystem(Engine& engine) : engine_(engine) {}

Component* UiEventSystem::hitTest(glm::vec2 screenPoint) const
{
    const UiLayout layout(screen_);
    const glm::vec2 p = layout.toReference(screenPoint);
    const bool onlyOverlays = engine_.input().blocked();
    const std::vector<UiNode> nodes = layout.collect(engine_);
    // collect() returns nodes in drawing order, so walking backwards meets the topmost first.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (onlyOverlays && !it->overlay) continue;
        if (!contains(it->area, p) || !catchesPointer(*it->object)) continue;
        return interactableOn(*it->object); // the topmost catcher decides, even if it is a blocker
    }
    return nullptr;
}

bool UiEventSystem::isPressed(const Component* widget) const
{
    // A pointer that pressed empty space holds null too, and would otherwise match a null widget.
    if (!widget) return false;
    for (const auto& [id, pointer] : pointers_)
        if (pointer.pressed.get() == widget) return true;
    return false;
}

void UiEventSystem::press(int id, glm::vec2 position)
{
    Pointer& p = pointers_[id];
    p.position = position;
    p.pressed.reset(hitTest(position));
    // Moves a slider to the pressed spot at once, without waiting for motion.
    drag(id, position);
}

void UiEventSystem::drag(int id, glm::vec2 position)
{
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    it->second.position = position;
    if (auto* slider = dynamic_cast<Slider*>(it->second.pressed.get())) {
        const UiLayout layout(screen_);
        if (auto* rect = slider->gameObject().getComponent<RectTransform>())
            setSliderFrom(*slider, layout.area(*rect), layout.toReference(position));
    }
}

void UiEventSystem::release(int id, glm::vec2 position)
{
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Component* pressed = it->second.pressed.get();
    // Erased before click(), so isPressed() no longer counts this pointer when the handler runs.
    // Letting go over anything but the pressed widget cancels the click.
    pointers_.erase(it);
    if (!pressed || hitTest(position) != pressed) return;
    if (auto* button = dynamic_cast<Button*>(pressed)) button->click();
    else if (auto* toggle = dynamic_cast<Toggle*>(pressed)) toggle->click();
}

void UiEventSystem::afterUpdate()
{
    Input& input = engine_.input();
    // The UI reads the pointer even while game input is blocked: an overlay must stay usable.
    const bool blocked = input.blocked();
    input.setBlocked(false);
    const glm::vec2 mouse = input.mousePosition();
    const bool down = input.getMouseButtonDown(0);
    const bool held = input.getMouseButton(0);
    const bool up = input.getMouseButtonUp(0);
    const std::vector<Touch> touches = input.touches();
    // Restored before any hit test, because hitTest() reads blocked() to limit itself to overlays.
    input.setBlocked(blocked);

    hovered_.reset(hitTest(mouse));
    if (down) press(mousePointer, mouse);
    else if (held) drag(mousePointer, mouse);
    // Tested apart from the press, so a press and release within one update still click.
    if (up) release(mousePointer, mouse);
    for (const Touch& t : touches) {
        switch (t.phase) {
        case TouchPhase::Began:
            press(t.fingerId, t.position);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            drag(t.fingerId, t.position);
            break;
        case TouchPhase::Ended:
            release(t.fingerId, t.position);
            break;
        }
    }
}

} // namespace revline::render
