#include "engine/ui/InstallUi.h"

#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiFocusSystem.h"

namespace revline {

void installUiEvents(Engine& engine) {
    if (engine.system<render::UiEventSystem>()) return;
    auto& events = engine.addSystem(std::make_unique<render::UiEventSystem>(engine));
    engine.addSystem(std::make_unique<render::UiFocusSystem>(engine, events));
}

}  // namespace revline
