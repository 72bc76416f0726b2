#pragma once

#include <string>

#include "app/AppOptions.h"

namespace revline {

class Engine;
namespace render {
class RenderSystem;
}

// UI pointer input always; with --headless --render also offscreen drawing of every frame, with
// the platform's particle systems fed to the renderer. False and `error` when --render cannot get
// a GL context.
bool installRendering(Engine& engine, const AppOptions& options, std::string& error);

// Feeds the live particles of every playing ParticleSystem to the renderer each frame.
void connectParticles(render::RenderSystem& render);

} // namespace revline
