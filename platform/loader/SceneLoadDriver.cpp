/*
 * Looks the progress scene loader up afresh each frame and advances it if one exists; install can
 * safely be repeated.
 */
#include "platform/loader/SceneLoadDriver.h"

#include "platform/loader/ProgressSceneLoader.h"

namespace revline {

void SceneLoadDriver::afterUpdate() {
    if (ProgressSceneLoader* loader = ProgressSceneLoader::find(engine_)) loader->advance();
}

void SceneLoadDriver::install(Engine& engine) {
    if (!engine.system<SceneLoadDriver>()) engine.addSystem(std::make_unique<SceneLoadDriver>(engine));
}

}  // namespace revline
