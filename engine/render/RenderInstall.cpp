#include "engine/render/RenderInstall.h"

#include "engine/render/RenderSystem.h"
#include "engine/ui/InstallUi.h"

namespace revline::render {

bool installOffscreenRendering(Engine& engine, std::string& error) {
    installUiEvents(engine);  // before drawing, so hover states are this frame's
    if (engine.system<RenderSystem>()) return true;
    auto system = RenderSystem::createOffscreen(engine, RenderSystem::Options{}, error);
    if (!system) return false;
    engine.addSystem(std::move(system));
    return true;
}

}  // namespace revline::render
