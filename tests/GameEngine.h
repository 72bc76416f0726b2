#pragma once
// An engine made the way the game makes it (app/EngineSetup's createEngine: settings, physics,
// sound without an output, platform services, the ads network, UI input), headless, with its
// scene catalogue read. Tests of how the game plays stand on what ships, not on a hand-picked
// part of it.
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/EngineSetup.h"
#include "engine/core/Engine.h"

namespace revline::test {

// On an in-memory store, so the settings stay in memory too and no player's files are touched.
inline std::unique_ptr<Engine> gameEngine(const std::string& contentDir = REVLINE_SOURCE_DIR "/content") {
    AppOptions options;
    options.headless = true;
    options.contentDir = contentDir;
    options.prefsPath = ":memory:";
    auto engine = createEngine(options);
    engine->loadCatalogue();
    return engine;
}

}  // namespace revline::test
