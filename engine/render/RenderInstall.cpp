#include "engine/render/RenderInstall.h"

#include "engine/render/UiEventSystem.h"
#include "engine/render/UiFocusSystem.h"

namespace revline::render {

void installUiEvents(Engine& engine) {
    if (engine.system<UiEventSystem>()) return;
    auto& events = engine.addSystem(std::make_unique<UiEventSystem>(engine));
    engine.addSystem(std::make_unique<UiFocusSystem>(engine, events));
}

}  // namespace revline::render
