#pragma once

#include <string>

namespace revline {
class Engine;
}

namespace revline::render {

// Drawing every frame into an offscreen 1280x720 frame, for `--headless --render`. Installs
// once; false and `error` when no GL context can be had.
bool installOffscreenRendering(Engine& engine, std::string& error);

}  // namespace revline::render
