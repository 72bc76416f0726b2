#include "app/WindowedCommands.h"

#include "app/Runner.h"
#include "engine/render/RenderSystem.h"

namespace revline {

void installScreenshotCommand(Runner& runner)
{
    runner.addCommand("screenshot", 1, 1, [&runner](const std::vector<std::string>& args) {
        auto* render = runner.engine().system<render::RenderSystem>();
        if (!render) return CommandResult::error("screenshot needs a window or --headless --render");
        if (render->framesDrawn() == 0) render->draw();
        std::string error;
        if (!render->saveScreenshot(args[0], error)) return CommandResult::error(error);
        runner.engine().log().info("screenshot: " + args[0]);
        return CommandResult::ok();
    });
}

} // namespace revline
