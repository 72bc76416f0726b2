#pragma once
#include <memory>

#include "engine/prefs/PrefsStore.h"

#include "app/AppOptions.h"
#include "engine/core/Engine.h"

namespace revline {

// Opens the store, creates the engine and installs every engine system (physics, audio, platform
// services). Store warnings are written to the engine log.
std::unique_ptr<Engine> createEngine(const AppOptions& options);

// Quits `old` and creates the engine again, as a player restarting the game would: on the same
// store. A file store is opened afresh; an in-memory one (`:memory:`) is handed over.
std::unique_ptr<Engine> restartEngine(std::unique_ptr<Engine> old, const AppOptions& options);

// Installs the engine systems the game needs; headless runs get the null audio device.
void installSystems(Engine& engine, const AppOptions& options);

}  // namespace revline
