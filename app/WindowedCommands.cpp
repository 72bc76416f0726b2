/*
 * Serves screenshots and headless frame sizes through the engine's render system, and copes with
 * an engine that has none.
 */
#include "app/WindowedCommands.h"

#include "engine/render/RenderSystem.h"

namespace revline {

bool saveScreenshot(Engine& engine, const std::string& file, std::string& error) {
    auto* render = engine.system<render::RenderSystem>();
    if (!render) {
        error = "screenshot needs a window or --headless --render";
        return false;
    }
    // Before the first frame there is no picture to save, so one is drawn now.
    if (render->framesDrawn() == 0) render->draw();
    return render->saveScreenshot(file, error);
}

void setFrameSize(Engine& engine, int width, int height) {
    if (auto* render = engine.system<render::RenderSystem>()) render->setOutputSize({width, height});
}

}  // namespace revline
