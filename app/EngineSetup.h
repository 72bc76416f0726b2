#pragma once
#include <memory>

#include "app/AppOptions.h"
#include "engine/core/Engine.h"

namespace revline {

// Opens the store, creates the engine and installs every engine system (physics, audio, platform
// services). Store warnings are written to the engine log.
std::unique_ptr<Engine> createEngine(const AppOptions& options);

// Installs the engine systems the game needs; headless runs get the null audio device.
void installSystems(Engine& engine, const AppOptions& options);

}  // namespace revline
