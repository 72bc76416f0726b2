/*
 * Adds the scene loader's driver and the web opener's reaper to the engine; the lookup keeps a
 * repeated call from adding a second reaper.
 */
#include "platform/PlatformServices.h"

#include <memory>

#include "engine/core/Engine.h"
#include "platform/loader/SceneLoadDriver.h"
#include "platform/web/WebOpenerReaper.h"

namespace revline {

void installPlatformServices(Engine& engine) {
    SceneLoadDriver::install(engine);
    if (!engine.system<WebOpenerReaper>()) engine.addSystem(std::make_unique<WebOpenerReaper>(engine));
}

}  // namespace revline
