/*
 * Places UI widgets on a screen of any size and lists them in drawing order. The static widgets()
 * finds the UI roots through the component registry, sorts them and walks their trees into nodes
 * that have no areas yet. collect() then fills in area and scale through place(), which picks the
 * canvas's frame and resolves the anchors inside it. A node list can be kept and placed again for
 * another screen size, but its nodes hold raw pointers, so it must be rebuilt when version()
 * changes.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"

namespace revline {

UiLayout::UiLayout(glm::vec2 screenSize) : screen_(glm::max(screenSize, glm::vec2(1.0f))) {
    // The smaller ratio wins so that the whole reference fits: 2560x1080 gives min(2, 1.5) = 1.5,
    // and the root becomes about 1707x720.
    scale_ = std::min(screen_.x / referenceWidth, screen_.y / referenceHeight);
    root_ = screen_ / scale_;
}

UiLayout::Frame UiLayout::frameOf(const GameObject& object) const {
    const Canvas* canvas = nullptr;
    // Starts at the object itself, so a rect on the canvas's own object lays out in that viewport
    // too. The nearest canvas wins, enabled or not.
    for (const GameObject* at = &object; at && !canvas; at = at->parent()) canvas = at->getComponent<Canvas>();
    if (!canvas || canvas->viewport == glm::vec4(0.0f, 0.0f, 1.0f, 1.0f)) return {glm::vec2(0.0f), 1.0f, root_};
    const glm::vec4 v = glm::clamp(canvas->viewport, glm::vec4(0.0f), glm::vec4(1.0f));
    const glm::vec2 size = glm::max(glm::vec2(v.z, v.w) * screen_, glm::vec2(1.0f));
    // A viewport over the lower half of 1920x1080 is 1920x540 pixels: own is min(1.5, 1.125) =
    // 1.125, so the frame's scale is 1.125 / 1.5 = 0.75 and its root about 1707x480.
    const float own = std::min(size.x / referenceWidth, size.y / viewportHeight);
    return {glm::vec2(v.x, v.y) * screen_ / scale_, own / scale_, size / own};
}

glm::vec4 UiLayout::area(const RectTransform& rect) const { return place(rect).first; }

std::pair<glm::vec4, float> UiLayout::place(const RectTransform& rect) const {
    const Frame f = frameOf(rect.gameObject());
    const glm::vec4 a = localArea(rect, f.root);
    return {{f.origin.x + a.x * f.scale, f.origin.y + a.y * f.scale, a.z * f.scale, a.w * f.scale}, f.scale};
}

// Recurses up through the parents' rectangles until a parent has no RectTransform; from there the
// whole root serves as the parent. Anchors and pivot at (1, 1), position (-10, -10) and size
// 100x30 in a 1280x720 parent give x = 1270 - 100 = 1170 and y = 710 - 30 = 680.
glm::vec4 UiLayout::localArea(const RectTransform& rect, glm::vec2 root) const {
    glm::vec4 parent{0.0f, 0.0f, root.x, root.y};
    if (GameObject* p = rect.gameObject().parent())
        if (const auto* prt = p->getComponent<RectTransform>()) parent = localArea(*prt, root);
    const glm::vec2 pos = rect.anchoredPosition();
    const float ax0 = parent.x + parent.z * rect.anchorMin.x;
    const float ax1 = parent.x + parent.z * rect.anchorMax.x;
    const float ay0 = parent.y + parent.w * rect.anchorMin.y;
    const float ay1 = parent.y + parent.w * rect.anchorMax.y;
    const float w = (ax1 - ax0) + rect.sizeDelta.x;
    const float h = (ay1 - ay0) + rect.sizeDelta.y;
    const float cx = ax0 + (ax1 - ax0) * rect.pivot.x + pos.x;
    const float cy = ay0 + (ay1 - ay0) * rect.pivot.y + pos.y;
    return {cx - w * rect.pivot.x, cy - h * rect.pivot.y, w, h};
}

namespace {

// A UI root is the topmost object holding an enabled Canvas or a RectTransform.
bool startsUi(const GameObject& o) {
    if (o.getComponent<RectTransform>()) return true;
    const auto* canvas = o.getComponent<Canvas>();
    return canvas && canvas->enabled();
}

bool underUi(const GameObject& o) {
    for (const GameObject* p = o.parent(); p; p = p->parent())
        if (startsUi(*p)) return true;
    return false;
}

// Where an object sits in a pre-order walk of the scene: its index among its siblings, from the root.
std::vector<std::size_t> placeInScene(const Engine& engine, const GameObject& o) {
    std::vector<std::size_t> place;
    for (const GameObject* at = &o; at; at = at->parent()) {
        const auto& siblings = at->parent() ? at->parent()->children() : engine.roots();
        std::size_t i = 0;
        while (i < siblings.size() && siblings[i].get() != at) ++i;
        place.push_back(i);
    }
    std::reverse(place.begin(), place.end());
    return place;
}

// An inactive or dying object cuts off its whole subtree. Children take the root's order, so the
// sortingOrder of a nested canvas has no effect here.
void walk(GameObject& o, int order, std::vector<UiNode>& nodes) {
    if (!o.activeSelf() || o.isDestroying()) return;
    if (auto* rect = o.getComponent<RectTransform>())
        nodes.push_back({&o, rect, glm::vec4(0.0f), order, order >= UiLayout::overlayOrder});
    for (const auto& child : o.children()) walk(*child, order, nodes);
}

}  // namespace

std::vector<UiNode> UiLayout::widgets(const Engine& engine) {
    struct Root {
        GameObject* object;
        int order;
        std::vector<std::size_t> place;
    };
    std::vector<Root> roots;
    auto consider = [&](GameObject& o) {
        if (!startsUi(o) || underUi(o)) return;
        for (const Root& r : roots)
            if (r.object == &o) return;  // both a canvas and a rect transform
        const auto* canvas = o.getComponent<Canvas>();
        roots.push_back({&o, canvas && canvas->enabled() ? canvas->sortingOrder : 0, placeInScene(engine, o)});
    };
    engine.registry().each<Canvas>([&](Canvas& c) { consider(c.gameObject()); });
    engine.registry().each<RectTransform>([&](RectTransform& r) { consider(r.gameObject()); });
    // Places compare element by element: with equal orders, {0, 1} comes before {1}, which keeps
    // hierarchy order.
    std::sort(roots.begin(), roots.end(),
              [](const Root& a, const Root& b) { return a.order != b.order ? a.order < b.order : a.place < b.place; });

    std::vector<UiNode> nodes;
    for (const Root& r : roots) walk(*r.object, r.order, nodes);
    return nodes;
}

std::uint64_t UiLayout::version(const Engine& engine) {
    const ComponentRegistry& reg = engine.registry();
    std::uint64_t v = engine.structureVersion();
    // Multiplying before each addition makes the position of a part count, not just the sum;
    // unsigned overflow simply wraps.
    for (std::uint64_t part : {reg.version<Canvas>(), reg.version<RectTransform>(), reg.version<Button>(),
                               reg.version<Toggle>(), reg.version<Slider>(), reg.version<Image>()})
        v = v * 1000003u + part;
    reg.each<Canvas>([&](Canvas& c) { v = v * 31u + static_cast<std::uint64_t>(c.sortingOrder); });
    return v;
}

std::vector<UiNode> UiLayout::collect(const Engine& engine) const { return collect(widgets(engine)); }

std::vector<UiNode> UiLayout::collect(std::vector<UiNode> nodes) const {
    for (UiNode& n : nodes) std::tie(n.area, n.scale) = place(*n.rect);
    return nodes;
}

}  // namespace revline
