#pragma once

// A game controller as the engine's input, shared by the window's controllers and the scenario
// runner's `pad` commands. Each button holds an input of its own ("pad a", "pad b", ... "pad right
// shoulder"), which the menus read and actions are bound to (engine/input/Bindings.h). The left
// stick and the triggers are analog inputs too ("pad stick left" / "right" / "up" / "down", "pad
// left trigger", "pad right trigger": Input::analog), held as buttons past half way; the stick
// also gives axis Horizontal and the triggers axis Vertical.

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace revline {
class Input;
}

namespace revline {

enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    LeftShoulder,
    RightShoulder,
};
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

    // The input a button holds ("pad a").
    static std::string inputOf(PadButton button);
    // Script names: "a", "b", "x", "y", "back", "start", "up", "down", "left", "right",
    // "leftshoulder", "rightshoulder"; axes "leftx", "lefty", "lefttrigger", "righttrigger".
    static std::optional<PadButton> buttonNamed(const std::string& name);
    static std::optional<PadAxis> axisNamed(const std::string& name);

    static constexpr float stickDeadZone = 0.15f;
    static constexpr float stickPushOn = 0.5f;  // the stick counts as a menu key past this
    static constexpr float stickPushOff = 0.35f;  // and lets go below this

private:
    void hold(const std::string& key, bool down);
    // An analog input: its value, and held while the raw push is past half way.
    void push(const char* input, bool& held, float value, float raw);

    Input& input_;
    KeySink setKey_;
    std::map<std::string, int> holders_;  // a key stays down while any button holds it
    std::array<bool, 12> buttons_{};
    float throttle_ = 0.0f;
    float brake_ = 0.0f;
    bool stickLeft_ = false, stickRight_ = false, stickUp_ = false, stickDown_ = false;
    bool leftTrigger_ = false, rightTrigger_ = false;
};

}  // namespace revline
