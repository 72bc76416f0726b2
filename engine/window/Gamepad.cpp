#include "engine/window/Gamepad.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"

namespace revline {
namespace {

struct ButtonInfo {
    PadButton button;
    const char* name;
    const char* input;
};
constexpr ButtonInfo buttonTable[] = {
    {PadButton::A, "a", "pad a"},
    {PadButton::B, "b", "pad b"},
    {PadButton::X, "x", "pad x"},
    {PadButton::Y, "y", "pad y"},
    {PadButton::Back, "back", "pad back"},
    {PadButton::Start, "start", "pad start"},
    {PadButton::DpadUp, "up", "pad up"},
    {PadButton::DpadDown, "down", "pad down"},
    {PadButton::DpadLeft, "left", "pad left"},
    {PadButton::DpadRight, "right", "pad right"},
    {PadButton::LeftShoulder, "leftshoulder", "pad left shoulder"},
    {PadButton::RightShoulder, "rightshoulder", "pad right shoulder"},
};

float withDeadZone(float v, float deadZone) {
    v = std::clamp(v, -1.0f, 1.0f);
    if (std::abs(v) < deadZone) return 0.0f;
    // Rescaled past the dead zone so small deflections still steer gently.
    return (v - std::copysign(deadZone, v)) / (1.0f - deadZone);
}

}  // namespace

Gamepad::Gamepad(Input& input, KeySink setKey) : input_(input), setKey_(std::move(setKey)) {}

std::string Gamepad::inputOf(PadButton button) { return buttonTable[static_cast<int>(button)].input; }

std::optional<PadButton> Gamepad::buttonNamed(const std::string& name) {
    for (const ButtonInfo& info : buttonTable)
        if (name == info.name) return info.button;
    return std::nullopt;
}

std::optional<PadAxis> Gamepad::axisNamed(const std::string& name) {
    if (name == "leftx") return PadAxis::LeftX;
    if (name == "lefty") return PadAxis::LeftY;
    if (name == "lefttrigger") return PadAxis::LeftTrigger;
    if (name == "righttrigger") return PadAxis::RightTrigger;
    return std::nullopt;
}

void Gamepad::hold(const std::string& key, bool down) {
    int& count = holders_[key];
    const bool was = count > 0;
    count = std::max(0, count + (down ? 1 : -1));
    if (was != (count > 0)) setKey_(key, count > 0);
}

void Gamepad::setButton(PadButton button, bool down) {
    bool& held = buttons_[static_cast<std::size_t>(button)];
    if (held == down) return;
    held = down;
    hold(inputOf(button), down);
}

void Gamepad::push(const char* input, bool& held, float value, float raw) {
    input_.setAnalog(input, std::max(value, 0.0f));
    const bool now = held ? raw > stickPushOff : raw > stickPushOn;
    if (now == held) return;
    held = now;
    hold(input, now);
}

void Gamepad::setAxis(PadAxis axis, float value) {
    switch (axis) {
    case PadAxis::LeftX: {
        const float steer = withDeadZone(value, stickDeadZone);
        input_.setAnalog("Horizontal", steer);
        push("pad stick left", stickLeft_, -steer, -value);
        push("pad stick right", stickRight_, steer, value);
        break;
    }
    case PadAxis::LeftY: {
        const float lean = withDeadZone(value, stickDeadZone);
        push("pad stick up", stickUp_, lean, value);
        push("pad stick down", stickDown_, -lean, -value);
        break;
    }
    case PadAxis::LeftTrigger:
        brake_ = withDeadZone(std::max(value, 0.0f), 0.05f);
        input_.setAnalog("Vertical", throttle_ - brake_);
        push("pad left trigger", leftTrigger_, brake_, value);
        break;
    case PadAxis::RightTrigger:
        throttle_ = withDeadZone(std::max(value, 0.0f), 0.05f);
        input_.setAnalog("Vertical", throttle_ - brake_);
        push("pad right trigger", rightTrigger_, throttle_, value);
        break;
    }
}

void Gamepad::releaseAll() {
    for (std::size_t i = 0; i < buttons_.size(); ++i) setButton(static_cast<PadButton>(i), false);
    setAxis(PadAxis::LeftX, 0.0f);
    setAxis(PadAxis::LeftY, 0.0f);
    setAxis(PadAxis::LeftTrigger, 0.0f);
    setAxis(PadAxis::RightTrigger, 0.0f);
}

}  // namespace revline
