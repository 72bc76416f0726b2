#include "app/GamepadCommands.h"

#include <cstdlib>
#include <memory>

#include "app/Runner.h"
#include "engine/core/Input.h"
#include "engine/window/Gamepad.h"

namespace revline {
namespace {

// One controller per engine: a `restart` brings a new engine and a controller with nothing held.
class ScriptedGamepad {
public:
    Gamepad& on(Input& input) {
        if (&input != input_) {
            input_ = &input;
            pad_ = std::make_unique<Gamepad>(input,
                                             [&input](const std::string& key, bool down) { input.setKey(key, down); });
        }
        return *pad_;
    }

private:
    Input* input_ = nullptr;
    std::unique_ptr<Gamepad> pad_;
};

}  // namespace

void installGamepadCommands(Runner& runner) {
    auto pad = std::make_shared<ScriptedGamepad>();
    runner.addCommand("pad", 1, 3, [&runner, pad](const std::vector<std::string>& a) {
        Input& input = runner.engine().input();
        const std::string& what = a[0];
        if (what == "plug" || what == "unplug") {
            if (a.size() != 1) return CommandResult::error("pad plug|unplug");
            // Pulled out mid-press, the controller lets go of everything.
            if (what == "unplug") pad->on(input).releaseAll();
            input.setPadsConnected(what == "plug" ? 1 : 0);
            return CommandResult::ok();
        }
        if (a.size() < 2)
            return CommandResult::error("pad press|hold|release BUTTON, pad axis AXIS VALUE, pad plug|unplug");
        if (what == "axis") {
            const auto axis = Gamepad::axisNamed(a[1]);
            if (!axis) return CommandResult::error("unknown gamepad axis \"" + a[1] + "\"");
            if (a.size() != 3) return CommandResult::error("pad axis AXIS VALUE");
            char* end = nullptr;
            const double v = std::strtod(a[2].c_str(), &end);
            if (a[2].empty() || *end != '\0' || !(v >= -1 && v <= 1))
                return CommandResult::error("not an axis value (-1..1): " + a[2]);
            pad->on(input).setAxis(*axis, static_cast<float>(v));
            return CommandResult::ok();
        }
        const auto button = Gamepad::buttonNamed(a[1]);
        if (!button) return CommandResult::error("unknown gamepad button \"" + a[1] + "\"");
        if (a.size() != 2) return CommandResult::error("pad " + what + " BUTTON");
        if (what == "press") {
            // Down for exactly the next frame, as `press` is for a key.
            input.pressKeyOnce(Gamepad::inputOf(*button));
        } else if (what == "hold" || what == "release") {
            pad->on(input).setButton(*button, what == "hold");
        } else {
            return CommandResult::error("pad press|hold|release BUTTON, or pad axis AXIS VALUE");
        }
        return CommandResult::ok();
    });
}

}  // namespace revline
