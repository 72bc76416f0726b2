/*
 * Registers the script commands that stand in for a player's devices. Each handler parses its
 * arguments first and touches the engine's input only when all of them are good, so a rejected
 * command leaves the input as it was. The handlers ask the runner for its engine on every call
 * instead of keeping a reference, because the runner can be given another engine in the middle of
 * a script.
 */
#include "app/InputCommands.h"

#include <string>
#include <vector>

#include "app/Runner.h"
#include "app/ScriptArgs.h"
#include "engine/core/Input.h"

namespace revline {

void installInputCommands(Runner& runner) {
    using R = CommandResult;
    using Args = const std::vector<std::string>&;
    // Handlers take this by value, as the local is gone by the time a command runs.
    auto keyArg = [](const std::string& k) { return isKnownKeyName(k); };
    runner.addCommand("press", 1, 1, [&runner, keyArg](Args a) -> R {
        if (!keyArg(a[0])) return R::error("unknown key name \"" + a[0] + "\"");
        runner.engine().input().pressKeyOnce(a[0]);
        return R::ok();
    });
    runner.addCommand("hold", 1, 1, [&runner, keyArg](Args a) -> R {
        if (!keyArg(a[0])) return R::error("unknown key name \"" + a[0] + "\"");
        runner.engine().input().setKey(a[0], true);
        return R::ok();
    });
    runner.addCommand("release", 1, 1, [&runner, keyArg](Args a) -> R {
        if (!keyArg(a[0])) return R::error("unknown key name \"" + a[0] + "\"");
        runner.engine().input().setKey(a[0], false);
        return R::ok();
    });
    runner.addCommand("axis", 2, 2, [&runner](Args a) -> R {
        double v;
        if (!parseNumber(a[1], v)) return R::error("not a number: " + a[1]);
        // The match is exact, case and spaces included, so "Mouse X" has to arrive as one
        // argument.
        static const char* axes[] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel"};
        bool known = false;
        for (auto* n : axes) known |= a[0] == n;
        if (!known) return R::error("unknown axis \"" + a[0] + "\"");
        runner.engine().input().setAxisOverride(a[0], static_cast<float>(v));
        return R::ok();
    });
    runner.addCommand("mouse-move", 2, 2, [&runner](Args a) -> R {
        double x, y;
        if (!parseNumber(a[0], x) || !parseNumber(a[1], y)) return R::error("mouse-move X Y takes pixel numbers");
        runner.engine().input().setMousePosition({static_cast<float>(x), static_cast<float>(y)});
        return R::ok();
    });
    for (const char* name : {"mouse-down", "mouse-up"}) {
        // Worked out once at registration and copied into the handler, so one body serves both
        // commands.
        const bool down = std::string(name) == "mouse-down";
        runner.addCommand(name, 1, 1, [&runner, down](Args a) -> R {
            int b;
            // The range is tested only after parsing succeeds, as b has no value before that.
            // Button 4 is accepted, 5 is an error.
            if (!parseInt(a[0], b) || b < 0 || b > 4) return R::error("mouse button 0-4 expected");
            runner.engine().input().setMouseButton(b, down);
            return R::ok();
        });
    }
    runner.addCommand("scroll", 1, 1, [&runner](Args a) -> R {
        double d;
        if (!parseNumber(a[0], d)) return R::error("not a number: " + a[0]);
        runner.engine().input().addScroll(static_cast<float>(d));
        return R::ok();
    });
    for (const char* name : {"touch-begin", "touch-move"}) {
        const bool begin = std::string(name) == "touch-begin";
        // Capturing the name as a pointer is fine here: it points to a string literal, which
        // outlives the loop.
        runner.addCommand(name, 3, 3, [&runner, name, begin](Args a) -> R {
            int id;
            double x, y;
            if (!parseInt(a[0], id) || !parseNumber(a[1], x) || !parseNumber(a[2], y))
                return R::error(std::string(name) + " ID X Y");
            const Vec2 at{static_cast<float>(x), static_cast<float>(y)};
            if (begin) {
                runner.engine().input().touchBegin(id, at);
            } else {
                runner.engine().input().touchMove(id, at);
            }
            return R::ok();
        });
    }
    runner.addCommand("touch-end", 1, 1, [&runner](Args a) -> R {
        int id;
        if (!parseInt(a[0], id)) return R::error("touch-end ID");
        runner.engine().input().touchEnd(id);
        return R::ok();
    });
}

}  // namespace revline
