#pragma once

#include <string>

#include "app/AppOptions.h"

namespace revline {

class Engine;

// UI pointer input always; with --headless --render also offscreen drawing of every frame, with
// the platform's particle systems fed to the renderer. False and `error` when --render cannot get
// a GL context.
bool installRendering(Engine& engine, const AppOptions& options, std::string& error);

}  // namespace revline
