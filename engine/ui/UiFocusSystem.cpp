#include "engine/ui/UiFocusSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/input/Seat.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/MenuScreen.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/Widgets.h"

namespace revline {
namespace {

glm::vec2 centre(const glm::vec4& a) { return {a.x + a.z * 0.5f, a.y + a.w * 0.5f}; }

bool within(const GameObject* o, const GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

// A widget whose centre lies off the screen (a panel slid away) is not on show.
bool onScreen(const glm::vec4& area, glm::vec2 root) {
    const glm::vec2 c = centre(area);
    return c.x >= 0.0f && c.y >= 0.0f && c.x <= root.x && c.y <= root.y;
}

// Top to bottom in rows, left to right within a row; a row holds boxes whose centres lie within
// half a box's height of its first one. Gives the boxes' indices in that order.
std::vector<std::size_t> rowOrder(const std::vector<glm::vec4>& areas) {
    std::vector<std::size_t> order(areas.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return centre(areas[a]).y > centre(areas[b]).y; });
    for (std::size_t start = 0; start < order.size();) {
        const float rowY = centre(areas[order[start]]).y;
        const float slack = areas[order[start]].w * 0.5f;
        std::size_t end = start + 1;
        while (end < order.size() && rowY - centre(areas[order[end]]).y <= slack) ++end;
        std::stable_sort(order.begin() + static_cast<long>(start), order.begin() + static_cast<long>(end),
                         [&](std::size_t a, std::size_t b) { return centre(areas[a]).x < centre(areas[b]).x; });
        start = end;
    }
    return order;
}

glm::vec4 boxAround(const glm::vec4& a, const glm::vec4& b) {
    const glm::vec2 lo = glm::min(glm::vec2(a.x, a.y), glm::vec2(b.x, b.y));
    const glm::vec2 hi = glm::max(glm::vec2(a.x + a.z, a.y + a.w), glm::vec2(b.x + b.z, b.y + b.w));
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The FocusGroup a control belongs to (the nearest one above it), or none.
const GameObject* groupOf(const Component& widget) {
    for (const GameObject* o = widget.gameObject().parent(); o; o = o->parent())
        if (const auto* g = o->getComponent<FocusGroup>(); g && g->enabled()) return o;
    return nullptr;
}

// Reading order, where a FocusGroup's controls stay together in the place of the box round them.
void readingOrder(std::vector<glm::vec4>& areas, std::vector<Component*>& widgets) {
    struct Unit {
        const GameObject* group;
        glm::vec4 box;
        std::vector<std::size_t> members;
    };
    std::vector<Unit> units;
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const GameObject* group = groupOf(*widgets[i]);
        auto it = std::find_if(units.begin(), units.end(), [&](const Unit& u) { return group && u.group == group; });
        if (it == units.end()) units.push_back({group, areas[i], {i}});
        else {
            it->box = boxAround(it->box, areas[i]);
            it->members.push_back(i);
        }
    }
    std::vector<glm::vec4> boxes;
    for (const Unit& u : units) boxes.push_back(u.box);
    std::vector<glm::vec4> a2;
    std::vector<Component*> w2;
    for (std::size_t u : rowOrder(boxes)) {
        std::vector<glm::vec4> inside;
        for (std::size_t m : units[u].members) inside.push_back(areas[m]);
        for (std::size_t k : rowOrder(inside)) {
            a2.push_back(areas[units[u].members[k]]);
            w2.push_back(widgets[units[u].members[k]]);
        }
    }
    areas.swap(a2);
    widgets.swap(w2);
}

Component* clickableOn(const Ref<GameObject>& object) {
    if (!object) return nullptr;
    auto* button = dynamic_cast<Button*>(interactableWidget(*object));
    return button;
}

void press(Component* widget) {
    if (auto* button = dynamic_cast<Button*>(widget)) button->click();
    else if (auto* toggle = dynamic_cast<Toggle*>(widget)) toggle->click();
}

bool anyDown(const Input& in, std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        if (in.getKeyDown(k)) return true;
    return false;
}

bool anyHeld(const Input& in, std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        if (in.getKey(k)) return true;
    return false;
}

}  // namespace

UiFocusSystem::UiFocusSystem(Engine& engine, const UiEventSystem& events) : engine_(engine), events_(events) {}

void UiFocusSystem::sceneLoaded() {
    top_.reset();
    memory_.clear();
    focus_.reset();
    keyPressed_.reset();
    wanted_.reset();
    standIn_ = false;
}

bool UiFocusSystem::isKeyPressed(const Component* widget) const { return widget && keyPressed_.get() == widget; }

UiFocusSystem::Frame UiFocusSystem::look() const {
    Frame f;
    if (!engine_.registry().first<MenuScreen>()) return f;  // no menu on show (driving): nothing to lay out
    const UiLayout layout(events_.screenSize());
    const glm::vec2 root = layout.rootSize();
    const bool onlyOverlays = engine_.input().blocked();
    const std::vector<UiNode> nodes = layout.collect(events_.widgets());
    MenuScreen* modal = nullptr;
    for (const UiNode& n : nodes) {
        if (onlyOverlays && !n.overlay) continue;
        auto* screen = n.object->getComponent<MenuScreen>();
        if (!screen || !screen->isActiveAndEnabled() || !onScreen(n.area, root)) continue;
        f.top = screen;
        if (screen->modal) modal = screen;
    }
    if (!f.top) return f;
    std::vector<glm::vec4> areas;
    std::vector<Component*> widgets;
    for (const UiNode& n : nodes) {
        if (onlyOverlays && !n.overlay) continue;
        if (modal && !within(n.object, &modal->gameObject())) continue;
        Component* widget = interactableWidget(*n.object);
        if (!widget || !onScreen(n.area, root)) continue;
        areas.push_back(n.area);
        widgets.push_back(widget);
    }
    readingOrder(areas, widgets);
    for (std::size_t i = 0; i < widgets.size(); ++i) f.controls.push_back({widgets[i], areas[i]});
    return f;
}

const UiFocusSystem::Control* UiFocusSystem::find(const Frame& f, const Component* widget) const {
    for (const Control& c : f.controls)
        if (c.widget == widget) return &c;
    return nullptr;
}

Component* UiFocusSystem::defaultFocus(const Frame& f, MenuScreen* screen, bool* listed) const {
    if (listed) *listed = false;
    if (!screen) return nullptr;
    for (const Ref<GameObject>& wanted : screen->defaultFocus)
        if (wanted)
            if (Component* w = interactableWidget(*wanted); w && find(f, w)) {
                if (listed) *listed = true;
                return w;
            }
    for (const Control& c : f.controls)
        if (within(&c.widget->gameObject(), &screen->gameObject())) return c.widget;
    return f.controls.empty() ? nullptr : f.controls.front().widget;
}

void UiFocusSystem::remember(MenuScreen* screen, Component* widget) {
    forget(screen);
    if (screen) memory_.emplace_back(Ref<MenuScreen>(screen), Ref<Component>(widget));
}

void UiFocusSystem::forget(MenuScreen* screen) {
    std::erase_if(memory_, [&](const auto& m) { return !m.first || m.first.get() == screen; });
}

Component* UiFocusSystem::remembered(MenuScreen* screen) const {
    for (const auto& [s, w] : memory_)
        if (s.get() == screen) return w.get();
    return nullptr;
}

void UiFocusSystem::takeDefault(const Frame& f) {
    if (wanted_ && find(f, wanted_.get())) {
        focus_.reset(wanted_.get());
        wanted_.reset();
        standIn_ = false;
        return;
    }
    bool listed = false;
    focus_.reset(defaultFocus(f, f.top, &listed));
    standIn_ = !listed || wanted_;
}

void UiFocusSystem::followScreens(const Frame& f) {
    MenuScreen* previous = top_.get();
    if (f.top != previous) {
        // A screen that closed (hidden) opens afresh next time; one that is only covered or slid
        // away is come back to where it was.
        if (previous && !previous->isActiveAndEnabled()) forget(previous);
        else if (!standIn_) remember(previous, focus_.get());
        // A screen that opens starts on its main action; one come back to (a pop-up closed, a
        // panel left with Escape) gets back the control it had, once that is on show again.
        wanted_.reset(remembered(f.top));
        takeDefault(f);
    } else if (!find(f, focus_.get()) || standIn_) {
        // The focused control went away (hidden, greyed, slid off), or the main action has come
        // on show since: the main action.
        takeDefault(f);
    }
    top_.reset(f.top);
}

Component* UiFocusSystem::stepped(const Frame& f, int by) const {
    if (f.controls.empty()) return nullptr;
    const auto n = static_cast<long>(f.controls.size());
    long at = -1;
    for (long i = 0; i < n; ++i)
        if (f.controls[static_cast<std::size_t>(i)].widget == focus_.get()) at = i;
    const long next = at < 0 ? (by > 0 ? 0 : n - 1) : ((at + by) % n + n) % n;
    return f.controls[static_cast<std::size_t>(next)].widget;
}

Component* UiFocusSystem::neighbour(const Frame& f, glm::vec2 d) const {
    const Control* from = find(f, focus_.get());
    if (!from) return defaultFocus(f, f.top);
    const glm::vec2 c0 = centre(from->area);
    const bool horizontal = d.x != 0.0f;
    // Within 45 degrees of the way asked first; only when nothing lies there, anything on that side.
    Component* best = nullptr;
    float bestScore = 0.0f;
    bool bestInCone = false;
    for (const Control& c : f.controls) {
        if (c.widget == from->widget) continue;
        const glm::vec2 c1 = centre(c.area);
        const float along = glm::dot(c1 - c0, d);
        if (along <= 1.0f) continue;
        // Sideways distance between the two rectangles (0 when they overlap across the way).
        const float lo0 = horizontal ? from->area.y : from->area.x;
        const float hi0 = lo0 + (horizontal ? from->area.w : from->area.z);
        const float lo1 = horizontal ? c.area.y : c.area.x;
        const float hi1 = lo1 + (horizontal ? c.area.w : c.area.z);
        const float aside = std::max({0.0f, lo1 - hi0, lo0 - hi1});
        const float score = along + aside * 2.0f;
        const bool inCone = aside <= along;
        if (!best || (inCone && !bestInCone) || (inCone == bestInCone && score < bestScore)) {
            best = c.widget;
            bestScore = score;
            bestInCone = inCone;
        }
    }
    return best;
}

// With a player at the keyboard's left half, its keys steer the menus too (the right half's are
// the arrows and Return anyway): W/A/S/D move, E presses, Q goes back.
static bool leftHalfSeated(Engine& engine) {
    const Seats& seats = engine.shared<Seats>();
    for (std::size_t i = 0; i < seats.count(); ++i)
        if (seats.player(i).devices.keyboard && seats.player(i).devices.side == KeyboardSide::Left) return true;
    return false;
}

void UiFocusSystem::handleKeys(const Frame& f) {
    const Input& in = engine_.input();
    MenuScreen* top = f.top;
    const bool half = leftHalfSeated(engine_);
    const auto halfDown = [&](const char* key) { return half && in.getKeyDown(key); };
    if (anyDown(in, {"escape", "pad start", "pad b", "pad back"}) || halfDown("q")) {
        const bool byEscape = anyDown(in, {"escape", "pad start"});
        if (Component* cancel = clickableOn(top->cancelButton); cancel && (top->escapeCancels || !byEscape)) {
            forget(top);  // left by its way back: it opens afresh next time
            press(cancel);
            return;
        }
    }
    if (in.getKeyDown("tab")) {
        focus_.reset(stepped(f, anyHeld(in, {"left shift", "right shift"}) ? -1 : 1));
        return;
    }
    const bool left = anyDown(in, {"left", "pad left", "pad stick left"}) || halfDown("a");
    const bool right = anyDown(in, {"right", "pad right", "pad stick right"}) || halfDown("d");
    if (left != right) {
        if (auto* slider = dynamic_cast<Slider*>(focus_.get())) {
            slider->step(right ? 1 : -1);
            return;
        }
        if (Component* browse = clickableOn(right ? top->nextButton : top->previousButton)) {
            press(browse);
            return;
        }
        if (Component* next = neighbour(f, {right ? 1.0f : -1.0f, 0.0f})) focus_.reset(next);
        return;
    }
    const bool up = anyDown(in, {"up", "pad up", "pad stick up"}) || halfDown("w");
    const bool down = anyDown(in, {"down", "pad down", "pad stick down"}) || halfDown("s");
    if (up != down) {
        if (Component* next = neighbour(f, {0.0f, up ? 1.0f : -1.0f})) focus_.reset(next);
        return;
    }
    if ((anyDown(in, {"return", "space", "pad a"}) || halfDown("e")) && find(f, focus_.get())) {
        keyPressed_.reset(focus_.get());
        remember(top, focus_.get());  // what to come back to if this opens something over the screen
        press(focus_.get());
    }
}

void UiFocusSystem::afterUpdate() {
    // A press being captured for a binding is nobody else's; the focus stays where it was.
    if (engine_.input().capturing()) return;
    const Frame f = look();
    followScreens(f);
    if (!f.top) {
        keyPressed_.reset();
        return;
    }
    Input& input = engine_.input();
    // Overlays stay usable by keys while game input is blocked, as they do by pointer.
    const Input::ReadThrough through(input);
    if (keyPressed_ && !anyHeld(input, {"return", "space", "pad a", "e"})) keyPressed_.reset();
    // The mouse moved onto a control: it takes the focus.
    const glm::vec2 mouse = input.mousePosition();
    if (mouse != mouse_) {
        mouse_ = mouse;
        if (Component* hovered = events_.hovered(); hovered && find(f, hovered)) {
            focus_.reset(hovered);
            standIn_ = false;
            wanted_.reset();
        }
    }
    Component* before = focus_.get();
    handleKeys(f);
    if (focus_.get() != before) {
        standIn_ = false;  // the player chose
        wanted_.reset();
    }
}

}  // namespace revline
