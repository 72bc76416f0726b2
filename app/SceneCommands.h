#pragma once

namespace revline {

class Runner;

// Scenes and time: `load`, `load-index`, `frames`, `seconds`, `expect-scene`, `expect-timescale`.
void installSceneCommands(Runner& runner);

}  // namespace revline
