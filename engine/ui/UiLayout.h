#pragma once

// Where the logical UI widgets sit on a real screen. Layout is authored on a 1280x720 reference
// screen; a screen of another shape gets a reference area that still holds all of 1280x720 and
// stretches along its longer side, so edge-anchored widgets hug the edges and nothing distorts.

#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace revline {
class Engine;
class GameObject;
class RectTransform;

struct UiNode {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;
    glm::vec4 area{0.0f};  // reference units: x, y of the lower-left corner, width, height
    int sortingOrder = 0;
    bool overlay = false;
    float scale = 1.0f;  // of its sizes (fonts, lines) against the screen's: less on a canvas's viewport
};

class UiLayout {
public:
    static constexpr float referenceWidth = 1280.0f;
    static constexpr float referenceHeight = 720.0f;
    static constexpr int overlayOrder = 100;  // canvases from this sorting order up are overlays
    // A canvas on part of the screen (Canvas::viewport) needs only this much of the reference's
    // height: a HUD on a wide half keeps a readable size and spreads out sideways.
    static constexpr float viewportHeight = 480.0f;

    explicit UiLayout(glm::vec2 screenSize);

    glm::vec2 screenSize() const { return screen_; }
    glm::vec2 rootSize() const { return root_; }
    float scale() const { return scale_; }  // screen units per reference unit

    glm::vec4 area(const RectTransform& rect) const;
    // The area and the scale of its sizes (UiNode::scale).
    std::pair<glm::vec4, float> place(const RectTransform& rect) const;
    glm::vec2 toReference(glm::vec2 screenYUp) const { return screenYUp / scale_; }
    // A reference point as screen coordinates with y down (for drawing).
    glm::vec2 toScreenTopDown(glm::vec2 reference) const {
        return {reference.x * scale_, screen_.y - reference.y * scale_};
    }

    // Every active widget object in drawing order: canvases by sorting order (overlays last),
    // each in hierarchy order, parents before children.
    std::vector<UiNode> collect(const Engine& engine) const;
    // Those of an earlier widgets() with their areas on this screen.
    std::vector<UiNode> collect(std::vector<UiNode> widgets) const;
    // The same objects without their areas. Found from the engine's lists of canvases and rect
    // transforms, so it costs what the UI holds, not what the scene holds.
    static std::vector<UiNode> widgets(const Engine& engine);
    // Changes whenever widgets() may give another answer: UI components come, go, are enabled or
    // disabled, objects move in the hierarchy, or a canvas changes its sorting order.
    static std::uint64_t version(const Engine& engine);

private:
    // Where a canvas lays out: its reference area's lower-left corner and scale in the screen's
    // reference units, and its size in its own.
    struct Frame {
        glm::vec2 origin{0.0f};
        float scale = 1.0f;
        glm::vec2 root{0.0f};
    };
    Frame frameOf(const GameObject& object) const;
    glm::vec4 localArea(const RectTransform& rect, glm::vec2 root) const;

    glm::vec2 screen_;
    glm::vec2 root_;
    float scale_;
};

}  // namespace revline
