/*
 * Lets a script load scenes, let time pass and check the scene name and time scale. Time passes
 * through the runner's runFrames, so frame checks set by other commands are tested during these
 * frames too. Malformed arguments give an error, wrong values a failure.
 */
#include "app/SceneCommands.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "app/ScriptArgs.h"

namespace revline {

void installSceneCommands(Runner& runner) {
    using R = CommandResult;
    using Args = const std::vector<std::string>&;
    runner.addCommand("load", 1, 1, [&runner](Args a) -> R {
        // A load that fails returns before any frame is run.
        if (std::string error; !runner.engine().loadScene(a[0], error)) return R::error(error);
        runner.runFrames(1);
        return R::ok();
    });
    runner.addCommand("load-index", 1, 1, [&runner](Args a) -> R {
        int i;
        if (!parseInt(a[0], i)) return R::error("not an integer: " + a[0]);
        if (std::string error; !runner.engine().loadScene(i, error)) return R::error(error);
        runner.runFrames(1);
        return R::ok();
    });
    runner.addCommand("frames", 1, 1, [&runner](Args a) -> R {
        int n;
        if (!parseInt(a[0], n) || n < 0) return R::error("not a frame count: " + a[0]);
        runner.runFrames(n);
        return R::ok();
    });
    runner.addCommand("seconds", 1, 1, [&runner](Args a) -> R {
        double s;
        if (!parseNumber(a[0], s) || s < 0 || s > 1e6) return R::error("not a duration: " + a[0]);
        // Rounds to the nearest whole frame: at a frame time of 0.02, 0.055 seconds is 2.75 frames
        // and runs 3, while 0.005 seconds runs none.
        runner.runFrames(std::llround(s / runner.frameDt()));
        return R::ok();
    });
    runner.addCommand("expect-scene", 1, 1, [&runner](Args a) -> R {
        if (runner.engine().activeScene().name != a[0])
            return R::fail("expected scene " + a[0] + ", found " + runner.engine().activeScene().name);
        return R::passed();
    });
    runner.addCommand("expect-timescale", 1, 1, [&runner](Args a) -> R {
        double v;
        if (!parseNumber(a[0], v)) return R::error("not a number: " + a[0]);
        // The tolerance absorbs rounding between the typed decimal and the engine's value.
        if (std::fabs(runner.engine().time().timeScale - v) > 1e-4)
            return R::fail("expected time scale " + a[0] + ", found " + numberText(runner.engine().time().timeScale));
        return R::passed();
    });
}

}  // namespace revline
