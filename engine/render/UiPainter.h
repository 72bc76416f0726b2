#pragma once

// Draws the logical UI widgets of the active scene with the UI renderer: images (with their
// sprites and fill), text, buttons with hover and pressed tints, toggles and sliders. Layout comes
// from UiLayout, so drawing and hit testing agree on where everything is.

#include <glm/glm.hpp>

#include "engine/render/RenderResources.h"
#include "engine/render/UiRenderer.h"

namespace revline {
class Engine;
class UiEventSystem;
}  // namespace revline

namespace revline::render {

class UiPainter {
public:
    UiPainter(UiRenderer& ui, RenderResources& resources) : ui_(ui), resources_(resources) {}

    // Paints every widget over `target`; `events` (optional) gives hover and pressed states.
    void paint(const Engine& engine, const UiEventSystem* events, const TargetRef& target, float deltaTime);
    // A scene came in: the next paint bakes the fonts of all its texts, shown or not yet, so a
    // label that appears mid-drive does not stop a frame to bake its size.
    void sceneLoaded() { bakeAllTexts_ = true; }

private:
    bool bakeAllTexts_ = true;
    UiRenderer& ui_;
    RenderResources& resources_;
};

}  // namespace revline::render
