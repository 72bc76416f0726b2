#pragma once
#include <string>

#include "app/AppOptions.h"

namespace revline {

class Engine;
class Runner;

// Runs the game without a window: starts the first scene (or options.scene), then the script.
int runHeadless(const AppOptions& options);

// Validates the catalogue and every scene in it: each must load and run 10 frames without a
// warning. Prints one line per problem; returns 0 when there is none, 1 otherwise.
int checkContent(const AppOptions& options);

// Loads the catalogue and the start scene and runs one frame. False, and why in `error`, when the
// catalogue or the scene cannot be read.
[[nodiscard]] bool startGame(Engine& engine, const AppOptions& options, Runner& runner, std::string& error);

}  // namespace revline
