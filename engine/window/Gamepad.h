#pragma once

// Game controllers as the engine's input, shared by the window's controllers and the scenario
// runner's `pad` commands. Each button holds an input of its own ("pad a", "pad b", ... "pad right
// shoulder"), which the menus read and actions are bound to (engine/input/Bindings.h). The left
// stick and the triggers are analog inputs too ("pad stick left" / "right" / "up" / "down", "pad
// left trigger", "pad right trigger": Input::analog), held as buttons past half way; the stick
// also gives axis Horizontal and the triggers axis Vertical.
//
// Every controller sits in a numbered slot (gamepad 1, 2, ...). Its inputs are held twice: under
// the slot's own names ("pad2 a", padInputOf), which a player's seat reads, and under the shared
// names, held while any controller holds them, which the menus read.

#include <array>
#include <functional>
#include <map>
#include <memory>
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

// One controller's state. It tells `changed` of every input it holds, lets go of or pushes.
class Gamepad {
public:
    using Changed = std::function<void(const std::string& input)>;

    explicit Gamepad(Changed changed);

    void setButton(PadButton button, bool down);
    void setAxis(PadAxis axis, float value);
    // Everything let go (unplugged, the window lost focus).
    void releaseAll();

    bool held(const std::string& input) const;
    // An analog input's push (0..1), or axis "Horizontal" / "Vertical" (-1..1); none for others.
    std::optional<float> analog(const std::string& input) const;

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
    void hold(const std::string& input, bool down);
    // An analog input: its value, and held while the raw push is past half way.
    void push(const char* input, bool& held, float value, float raw);
    void setAnalog(const std::string& input, float value);

    Changed changed_;
    std::map<std::string, int> holders_;  // an input stays down while any button holds it
    std::map<std::string, float> analog_;
    std::array<bool, 12> buttons_{};
    float throttle_ = 0.0f;
    float brake_ = 0.0f;
    bool stickLeft_ = false, stickRight_ = false, stickUp_ = false, stickDown_ = false;
    bool leftTrigger_ = false, rightTrigger_ = false;
};

// The machine's controllers by slot, feeding one Input.
class Gamepads {
public:
    static constexpr int kSlots = 4;

    explicit Gamepads(Input& input);

    // Slot 1..kSlots.
    Gamepad& pad(int slot);
    // Plugged in or pulled out: pulled out, it lets go of everything first.
    void setConnected(int slot, bool connected);
    // A button down for exactly the next frame, as `press` is for a key.
    void tap(int slot, PadButton button);
    void releaseAll();

private:
    void changed(int slot, const std::string& input);

    Input& input_;
    std::array<std::unique_ptr<Gamepad>, kSlots> pads_;
};

}  // namespace revline
