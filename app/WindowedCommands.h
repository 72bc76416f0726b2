#pragma once

namespace revline {

class Runner;

// `screenshot FILE`: saves the last drawn frame as PNG (needs a window or --headless --render).
void installScreenshotCommand(Runner& runner);

} // namespace revline
