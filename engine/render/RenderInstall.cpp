#include "engine/render/RenderInstall.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/UiEventSystem.h"
#include "engine/render/UiFocusSystem.h"

namespace revline::render {

void installUiEvents(Engine& engine)
{
    if (engine.system<UiEventSystem>()) return;
    auto& events = engine.addSystem(std::make_unique<UiEventSystem>(engine));
    engine.addSystem(std::make_unique<UiFocusSystem>(engine, events));
}

bool installOffscreenRendering(Engine& engine, std::string& error)
{
    installUiEvents(engine); // before drawing, so hover states are this frame's
    if (engine.system<RenderSystem>()) return true;
    auto system = RenderSystem::createOffscreen(engine, RenderSystem::Options{}, error);
    if (!system) return false;
    engine.addSystem(std::move(system));
    return true;
}

} // namespace revline::render
