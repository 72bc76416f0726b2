/*
 * Lets a script play the part of up to four game controllers through one `pad` command. Controller
 * state lives between commands, so a button held by one stays down until another releases it, and
 * it is tied to the engine's current input object. The handler takes off the optional gamepad
 * number first, then tells plugging, axes and buttons apart by the next word.
 */
#include "app/GamepadCommands.h"

#include <cstdlib>
#include <memory>

#include "app/Runner.h"
#include "app/ScriptArgs.h"
#include "engine/core/Input.h"
#include "engine/window/Gamepad.h"

namespace revline {
namespace {

// The controllers of one engine: a `restart` brings a new engine and controllers with nothing held.
class ScriptedGamepads {
public:
    // Call this for every command rather than keeping the result: the reference dies when another
    // input object comes along and the controllers are rebuilt.
    Gamepads& on(Input& input) {
        if (&input != input_) {
            input_ = &input;
            pads_ = std::make_unique<Gamepads>(input);
        }
        return *pads_;
    }

private:
    Input* input_ = nullptr;
    std::unique_ptr<Gamepads> pads_;
};

constexpr const char* kUsage =
    "pad [N] press|hold|release BUTTON, pad [N] axis AXIS VALUE, pad [N] plug|unplug (N: gamepad 1-4)";

}  // namespace

void installGamepadCommands(Runner& runner) {
    auto scripted = std::make_shared<ScriptedGamepads>();
    runner.addCommand("pad", 1, 4, [&runner, scripted](const std::vector<std::string>& all) {
        Input& input = runner.engine().input();
        Gamepads& pads = scripted->on(input);
        // `pad 2 hold a` addresses gamepad 2; without a number, gamepad 1.
        int slot = 1;
        // A copy, because the number is removed below: "2 hold a" becomes "hold a", and the rest
        // reads the same with or without it.
        std::vector<std::string> a = all;
        if (int n; parseInt(a[0], n)) {
            if (n < 1 || n > Gamepads::kSlots) return CommandResult::error("no gamepad " + a[0] + " (1-4)");
            slot = n;
            a.erase(a.begin());
        }
        // Reached by a lone number, as in `pad 2`.
        if (a.empty()) return CommandResult::error(kUsage);
        const std::string& what = a[0];
        if (what == "plug" || what == "unplug") {
            if (a.size() != 1) return CommandResult::error("pad [N] plug|unplug");
            pads.setConnected(slot, what == "plug");
            return CommandResult::ok();
        }
        if (a.size() < 2) return CommandResult::error(kUsage);
        if (what == "axis") {
            const auto axis = Gamepad::axisNamed(a[1]);
            if (!axis) return CommandResult::error("unknown gamepad axis \"" + a[1] + "\"");
            if (a.size() != 3) return CommandResult::error("pad [N] axis AXIS VALUE");
            char* end = nullptr;
            const double v = std::strtod(a[2].c_str(), &end);
            // Text left over, as in "0.5x", is refused. The range test is written as a negation so
            // that NaN, which fails every comparison, is refused too.
            if (a[2].empty() || *end != '\0' || !(v >= -1 && v <= 1))
                return CommandResult::error("not an axis value (-1..1): " + a[2]);
            pads.pad(slot).setAxis(*axis, static_cast<float>(v));
            return CommandResult::ok();
        }
        // The button is looked up before the action word is checked, so with both wrong the
        // message names the button.
        const auto button = Gamepad::buttonNamed(a[1]);
        if (!button) return CommandResult::error("unknown gamepad button \"" + a[1] + "\"");
        if (a.size() != 2) return CommandResult::error("pad [N] " + what + " BUTTON");
        if (what == "press") {
            pads.tap(slot, *button);
        } else if (what == "hold" || what == "release") {
            // Unlike the tap above, this sets one state and leaves it: a hold needs its own
            // release.
            pads.pad(slot).setButton(*button, what == "hold");
        } else {
            return CommandResult::error(kUsage);
        }
        return CommandResult::ok();
    });
}

}  // namespace revline
