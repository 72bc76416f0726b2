#pragma once

// Pointer input for the logical UI: the mouse and touches hit the topmost active widget under
// them; pressing and releasing on the same interactable widget clicks it (buttons fire their
// bindings, toggles flip, sliders follow the pointer while held). Runs after the frame's updates,
// needs no GL, and serves headless runs as well as windowed play. While input is blocked by a
// full-screen overlay, only overlay canvases take pointer input.

#include <cstdint>
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/UiLayout.h"

namespace revline {
class Button;
class Image;
class RectTransform;
class Slider;
class Toggle;

class UiEventSystem : public EngineSystem {
public:
    explicit UiEventSystem(Engine& engine);

    // The size of the space input positions are given in (window units; 1280x720 headless).
    void setScreenSize(glm::vec2 size) { screen_ = size; }
    glm::vec2 screenSize() const { return screen_; }

    void afterUpdate() override;

    // The widget under the mouse, and the one held down by a pointer, for drawing their states.
    Component* hovered() const { return hovered_.get(); }
    bool isPressed(const Component* widget) const;

    // The interactable widget at a point (screen units, y up), or none; blockers count.
    Component* hitTest(glm::vec2 screenPoint) const;
    // Whether any widget takes the pointer at a point (an interactable or a blocker).
    bool catchesPointer(glm::vec2 screenPoint) const;
    // The UI's widgets in drawing order (UiLayout::widgets), gathered again only when the UI
    // changes: the focus and the painter lay out this one list instead of walking the UI again.
    const std::vector<UiNode>& widgets() const;
    // How often widgets() has gathered them.
    std::uint64_t gatherings() const { return widgetsGathered_; }

private:
    // A widget that catches the pointer, in drawing order; rebuilt only when the UI changes.
    struct Catcher {
        RectTransform* rect = nullptr;
        Component* widgets[3] = {};  // its Button, Toggle and Slider, those it has, in that order
        Image* image = nullptr;
        bool overlay = false;
    };
    const std::vector<Catcher>& catchers() const;
    // The topmost widget that takes the pointer at a point, and the interactable on it (if any).
    const Catcher* topCatcher(glm::vec2 screenPoint, Component** widget) const;

    struct Pointer {
        Ref<Component> pressed;
        glm::vec2 position{0.0f};
    };
    void press(int id, glm::vec2 position);
    void drag(int id, glm::vec2 position);
    void release(int id, glm::vec2 position);

    Engine& engine_;
    glm::vec2 screen_{UiLayout::referenceWidth, UiLayout::referenceHeight};
    Ref<Component> hovered_;
    std::map<int, Pointer> pointers_;  // -1 is the mouse, others are finger ids
    mutable std::vector<UiNode> widgets_;
    mutable std::uint64_t widgetsVersion_ = 0;
    mutable std::uint64_t widgetsGathered_ = 0;  // how often widgets_ was gathered
    mutable std::vector<Catcher> catchers_;
    mutable std::uint64_t catchersFrom_ = 0;  // the gathering catchers_ was built from
};

}  // namespace revline
