#pragma once

namespace revline {

class Engine;

// Pointer, keyboard and gamepad input for the UI widgets (needs no GL; headless runs want it
// too). Installs once.
void installUiEvents(Engine& engine);

}  // namespace revline
