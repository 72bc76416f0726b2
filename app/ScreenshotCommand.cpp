#include "app/Display.h"
#include "app/Runner.h"
#include "app/WindowedCommands.h"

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
}

}  // namespace revline
