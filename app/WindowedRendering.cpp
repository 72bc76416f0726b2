/*
 * Installs UI events for every engine, and adds offscreen drawing through the display module only
 * when both headless and render are set.
 */
#include "app/WindowedRendering.h"

#include "app/Display.h"
#include "engine/core/Engine.h"
#include "engine/ui/InstallUi.h"

namespace revline {

bool installRendering(Engine& engine, const AppOptions& options, std::string& error) {
    installUiEvents(engine);
    if (!options.headless || !options.render) return true;
    const DisplayFunctions* shown = display(error);
    return shown && shown->installOffscreenRendering(engine, error);
}

}  // namespace revline
