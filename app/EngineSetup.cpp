#include "app/EngineSetup.h"

#include <vector>

#include "app/ContentLocator.h"
#include "app/Display.h"
#include "app/WindowedRendering.h"
#include "engine/audio/InstallAudio.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/settings/InstallSettings.h"
#include "platform/PlatformServices.h"
#include "platform/ads/InstallAdsNetwork.h"

namespace revline {

namespace {
// The store reports problems for as long as it lives (a disk filling up mid-play), but it is opened
// before the engine and its log exist: hold warnings until the log is there, then pass them on.
struct StoreWarnings {
    std::vector<std::string> held;
    Log* log = nullptr;
    void operator()(const std::string& w) {
        if (log) {
            log->warning(w);
        } else {
            held.push_back(w);
        }
    }
};
}  // namespace

// Where a store's warnings go, kept with the engine so a store handed to the next engine can be
// pointed at that engine's log.
struct StoreRelay {
    std::shared_ptr<StoreWarnings> warnings;
};

static std::unique_ptr<Engine> makeEngine(const AppOptions& options, std::unique_ptr<PrefsStore> prefs,
                                          std::shared_ptr<StoreWarnings> warnings) {
    auto engine = std::make_unique<Engine>(options.contentDir.empty() ? defaultContentDir() : options.contentDir,
                                           std::move(prefs));
    engine->setHeadless(options.headless);
    warnings->log = &engine->log();
    for (auto& w : warnings->held) engine->log().warning(w);
    warnings->held.clear();
    engine->shared<StoreRelay>().warnings = warnings;
    installSystems(*engine, options);
    return engine;
}

std::unique_ptr<Engine> createEngine(const AppOptions& options) {
    auto warnings = std::make_shared<StoreWarnings>();
    const std::string path = options.prefsPath.empty() ? PrefsStore::defaultPath() : options.prefsPath;
    const auto sink = [warnings](const std::string& w) { (*warnings)(w); };
    // Unlocked, another copy could be writing it: it is read as it stands and never written.
    auto prefs = options.prefsUnlocked.empty() ? PrefsStore::open(path, sink)
                                               : PrefsStore::openReadOnly(path, options.prefsUnlocked, sink);
    return makeEngine(options, std::move(prefs), warnings);
}

std::unique_ptr<Engine> restartEngine(std::unique_ptr<Engine> old, const AppOptions& options) {
    if (options.prefsPath != ":memory:") {
        old.reset();  // closes the file before it is opened again
        return createEngine(options);
    }
    std::shared_ptr<StoreWarnings> warnings = old->shared<StoreRelay>().warnings;
    std::unique_ptr<PrefsStore> prefs = old->shutDown();
    if (warnings) warnings->log = nullptr;  // held until the next engine's log is there
    old.reset();
    if (!warnings) warnings = std::make_shared<StoreWarnings>();
    return makeEngine(options, std::move(prefs), warnings);
}

// Headless runs load clips only; with sound out, the display module opens the output.
static void installSound(Engine& engine) {
    std::string error;
    const DisplayFunctions* shown = engine.headless() ? nullptr : display(error);
    if (shown) {
        shown->installAudio(engine);
        return;
    }
    installClipDecoder(engine);
    if (!engine.headless()) engine.log().warning("sound is off: " + error);
}

void installSystems(Engine& engine, const AppOptions& options) {
    // Modules plug in here as they land.
    installSettings(engine, settingsFileFor(options.prefsPath));
    installPhysics(engine);
    installSound(engine);
    installPlatformServices(engine);
    installAdsNetwork(engine, engine.headless());
    std::string renderError;
    if (!installRendering(engine, options, renderError)) engine.log().warning(renderError);
}

}  // namespace revline
