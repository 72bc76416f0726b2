#pragma once
// Loading a scene a test stands on: one that does not load ends the test there, with the reason
// (file, object and field), instead of the test going on in the wrong scene.
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"

namespace revline::test {

inline void loadScene(Engine& engine, const std::string& name) {
    if (std::string error; !engine.loadScene(name, error)) throw std::runtime_error(error);
}

inline void loadScene(Engine& engine, int buildIndex) {
    if (std::string error; !engine.loadScene(buildIndex, error)) throw std::runtime_error(error);
}

}  // namespace revline::test
