#include "app/EngineSetup.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/audio/InstallAudio.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/PrefsStore.h"
#include "platform/PlatformServices.h"
#include "platform/ads/InstallAdsNetwork.h"

#ifndef REVLINE_DEFAULT_CONTENT
#define REVLINE_DEFAULT_CONTENT "content"
#endif

namespace revline {

std::string defaultContentDir() {
    if (const char* env = std::getenv("REVLINE_CONTENT"); env && *env) return env;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
            if (std::filesystem::exists(dir / "content" / "scenes.json")) return (dir / "content").string();
            if (std::filesystem::exists(dir / "share" / "revline" / "content" / "scenes.json"))
                return (dir / "share" / "revline" / "content").string();
        }
    }
    return REVLINE_DEFAULT_CONTENT;
}

std::unique_ptr<Engine> createEngine(const AppOptions& options) {
    std::vector<std::string> warnings;
    const std::string path = options.prefsPath.empty() ? PrefsStore::defaultPath() : options.prefsPath;
    auto prefs = PrefsStore::open(path, [&warnings](const std::string& w) { warnings.push_back(w); });
    auto engine = std::make_unique<Engine>(options.contentDir.empty() ? defaultContentDir() : options.contentDir,
                                           std::move(prefs));
    engine->setHeadless(options.headless);
    for (auto& w : warnings) engine->log().warning(w);
    installSystems(*engine, options);
    return engine;
}

void installSystems(Engine& engine, const AppOptions& /*options*/) {
    // Modules plug in here as they land.
    installPhysics(engine);
    installAudio(engine);
    installPlatformServices(engine);
    installAdsNetwork(engine, engine.headless());
}

}  // namespace revline
