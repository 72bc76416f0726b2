#pragma once

// Draws the logical UI widgets of the active scene with the UI renderer: images (with their
// sprites and fill), text, buttons with hover and pressed tints, toggles and sliders. Layout comes
// from UiLayout, so drawing and hit testing agree on where everything is.

#include <glm/glm.hpp>

#include "engine/render/RenderResources.h"
#include "engine/render/UiRenderer.h"

namespace revline {
class Engine;
}

namespace revline::render {

class UiEventSystem;

class UiPainter {
public:
    UiPainter(UiRenderer& ui, RenderResources& resources) : ui_(ui), resources_(resources) {}

    // Paints every widget over `target`; `events` (optional) gives hover and pressed states.
    void paint(const Engine& engine, const UiEventSystem* events, const TargetRef& target, float deltaTime);

private:
    UiRenderer& ui_;
    RenderResources& resources_;
};

} // namespace revline::render
