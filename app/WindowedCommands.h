#pragma once

#include <string>

namespace revline {

class Engine;
class Runner;

// `screenshot FILE`: saves the last drawn frame as PNG (needs a window or --headless --render).
void installScreenshotCommand(Runner& runner);

// The display module's part of it.
bool saveScreenshot(Engine& engine, const std::string& file, std::string& error);

}  // namespace revline
