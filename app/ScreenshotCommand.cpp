/*
 * Adds the commands that save the current picture and set the size of a headless screen. Both go
 * through the table of display functions, which is null until the display module is loaded:
 * screenshot then reports an error, while screen carries on without it.
 */
#include "app/Display.h"
#include "app/Runner.h"
#include "app/ScriptArgs.h"
#include "app/WindowedCommands.h"
#include "engine/ui/UiEventSystem.h"

namespace revline {

void installScreenshotCommand(Runner& runner) {
    runner.addCommand("screenshot", 1, 1, [&runner](const std::vector<std::string>& args) {
        // Without the display module loaded nothing was ever drawn.
        const DisplayFunctions* shown = loadedDisplay();
        std::string error;
        if (!shown) return CommandResult::error("screenshot needs a window or --headless --render");
        if (!shown->saveScreenshot(runner.engine(), args[0], error)) return CommandResult::error(error);
        runner.engine().log().info("screenshot: " + args[0]);
        return CommandResult::ok();
    });
    runner.addCommand("screen", 2, 2, [&runner](const std::vector<std::string>& args) {
        int w = 0, h = 0;
        if (!parseInt(args[0], w) || !parseInt(args[1], h) || w < 64 || h < 64 || w > 8192 || h > 8192)
            return CommandResult::error("screen W H takes pixel sizes from 64 to 8192");
        if (!runner.engine().headless())
            return CommandResult::error("screen W H is for headless runs: a window has its own size");
        // The interface and the renderer are told the size separately, and either may be absent.
        // Both get the same numbers, so layout and picture agree.
        if (auto* ui = runner.engine().system<UiEventSystem>()) ui->setScreenSize({w, h});
        if (const DisplayFunctions* shown = loadedDisplay()) shown->setFrameSize(runner.engine(), w, h);
        return CommandResult::ok();
    });
}

}  // namespace revline
