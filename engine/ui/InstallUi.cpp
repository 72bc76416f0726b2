/*
 * Adds the pointer and focus systems to an engine, pointer first because the focus system is built
 * on it.
 */
#include "engine/ui/InstallUi.h"

#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiFocusSystem.h"

namespace revline {

void installUiEvents(Engine& engine) {
    if (engine.system<UiEventSystem>()) return;
    auto& events = engine.addSystem(std::make_unique<UiEventSystem>(engine));
    engine.addSystem(std::make_unique<UiFocusSystem>(engine, events));
}

}  // namespace revline
