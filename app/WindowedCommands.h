#pragma once

#include <string>

namespace revline {

class Engine;
class Runner;

// `screenshot FILE`: saves the last drawn frame as PNG (needs a window or --headless --render);
// `screen W H`: headless frames are drawn and laid out at that size.
void installScreenshotCommand(Runner& runner);

// The display module's part of them.
bool saveScreenshot(Engine& engine, const std::string& file, std::string& error);
void setFrameSize(Engine& engine, int width, int height);

}  // namespace revline
