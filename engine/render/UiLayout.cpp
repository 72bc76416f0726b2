/*
 * Places UI rectangles in reference units and lists them in drawing order. The constructor derives
 * the scale and the root size from the screen, area() resolves one rectangle through its parents,
 * and collect() finds the UI roots, sorts them and walks each tree, calling area() for each node.
 */
#include "engine/render/UiLayout.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/ui/Widgets.h"

namespace revline::render {

// The one pixel minimum keeps scale_ above zero for the division. The tighter axis sets the scale:
// a screen twice the reference width at the reference height gets scale 1 and a root twice as
// wide.
UiLayout::UiLayout(glm::vec2 screenSize) : screen_(glm::max(screenSize, glm::vec2(1.0f)))
{
    scale_ = std::min(screen_.x / referenceWidth, screen_.y / referenceHeight);
    root_ = screen_ / scale_;
}

glm::vec4 UiLayout::area(const RectTransform& rect) const
{
    glm::vec4 parent{0.0f, 0.0f, root_.x, root_.y};
    if (GameObject* p = rect.gameObject().parent())
        if (const auto* prt = p->getComponent<RectTransform>()) parent = area(*prt);
    const glm::vec2 pos = rect.anchoredPosition();
    const float ax0 = parent.x + parent.z * rect.anchorMin.x;
    const float ax1 = parent.x + parent.z * rect.anchorMax.x;
    const float ay0 = parent.y + parent.w * rect.anchorMin.y;
    const float ay1 = parent.y + parent.w * rect.anchorMax.y;
    // In a parent 800 wide at x 0, anchors 0 and 1 with sizeDelta -20 and pivot 0.5 give a width
    // of 780, cx 400 and a left edge of 10.
    const float w = (ax1 - ax0) + rect.sizeDelta.x;
    const float h = (ay1 - ay0) + rect.sizeDelta.y;
    const float cx = ax0 + (ax1 - ax0) * rect.pivot.x + pos.x;
    const float cy = ay0 + (ay1 - ay0) * rect.pivot.y + pos.y;
    return {cx - w * rect.pivot.x, cy - h * rect.pivot.y, w, h};
}

std::vector<UiNode> UiLayout::collect(const Engine& engine) const
{
    // A UI root is an object with a Canvas, or a widget with no canvas or widget above it.
    struct Root {
        GameObject* object;
        int order;
        std::size_t sequence;
    };
    std::vector<Root> roots;
    std::size_t sequence = 0;
    const std::function<void(GameObject&, bool)> findRoots = [&](GameObject& o, bool insideUi) {
        if (!o.activeSelf() || o.isDestroying()) return;
        const auto* canvas = o.getComponent<Canvas>();
        const bool widget = o.getComponent<RectTransform>() != nullptr;
        // An object whose Canvas is disabled falls through to the widget test and takes order 0
        // there.
        if (canvas && canvas->enabled()) {
            roots.push_back({&o, canvas->sortingOrder, sequence++});
            return; // nested canvases draw with their parent
        }
        if (widget && !insideUi) {
            roots.push_back({&o, 0, sequence++});
            return;
        }
        for (const auto& child : o.children()) findRoots(*child, insideUi || widget);
    };
    for (const auto& root : engine.roots()) findRoots(*root, false);
    // Stable, so roots of equal order keep their scene order.
    std::stable_sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) { return a.order < b.order; });

    std::vector<UiNode> nodes;
    const std::function<void(GameObject&, const Root&)> walk = [&](GameObject& o, const Root& root) {
        if (!o.activeSelf() || o.isDestroying()) return;
        // Added before its children, so they come later and draw on top. An object without a
        // RectTransform adds no node, but its children are still visited.
        if (auto* rect = o.getComponent<RectTransform>())
            nodes.push_back({&o, rect, area(*rect), root.order, root.order >= overlayOrder});
        for (const auto& child : o.children()) walk(*child, root);
    };
    for (const Root& r : roots) walk(*r.object, r);
    return nodes;
}

} // namespace revline::render
