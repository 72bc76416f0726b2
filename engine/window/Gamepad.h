#pragma once

// A game controller as the engine's input, shared by the window's controllers and the scenario
// runner's `pad` commands. Each button holds the keys the game already reads (A "space",
// B "b", X "l", Y "r", Back and Start "escape", d-pad the arrows) and a name of its own for the
// menus ("pad a", "pad b", ...). The left stick steers (axis Horizontal) and, pushed past half
// way, holds "pad stick left" / "right" / "up" / "down" for moving through menus; the right
// trigger is throttle and the left trigger brake (axis Vertical).

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace revline {
class Input;

enum class PadButton { A, B, X, Y, Back, Start, DpadUp, DpadDown, DpadLeft, DpadRight };
// Sticks in -1..1 with y positive up; triggers in 0..1.
enum class PadAxis { LeftX, LeftY, LeftTrigger, RightTrigger };

class Gamepad {
public:
    // `setKey` holds or lets go of an engine key (the window merges it with the keyboard's).
    using KeySink = std::function<void(const std::string& key, bool down)>;

    Gamepad(Input& input, KeySink setKey);

    void setButton(PadButton button, bool down);
    void setAxis(PadAxis axis, float value);
    // Everything let go (the last controller unplugged, the window lost focus).
    void releaseAll();

    // The keys a button holds, in the order above.
    static std::vector<std::string> keysOf(PadButton button);
    // Script names: "a", "b", "x", "y", "back", "start", "up", "down", "left", "right";
    // axes "leftx", "lefty", "lefttrigger", "righttrigger".
    static std::optional<PadButton> buttonNamed(const std::string& name);
    static std::optional<PadAxis> axisNamed(const std::string& name);

    static constexpr float stickDeadZone = 0.15f;
    static constexpr float stickPushOn = 0.5f;  // the stick counts as a menu key past this
    static constexpr float stickPushOff = 0.35f;  // and lets go below this

private:
    void hold(const std::string& key, bool down);
    void stickKey(const char* key, bool& held, float push);

    Input& input_;
    KeySink setKey_;
    std::map<std::string, int> holders_;  // a key stays down while any button holds it
    std::array<bool, 10> buttons_{};
    float throttle_ = 0.0f;
    float brake_ = 0.0f;
    bool stickLeft_ = false, stickRight_ = false, stickUp_ = false, stickDown_ = false;
};

}  // namespace revline
