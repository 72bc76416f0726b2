#include "engine/window/Gamepad.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"

namespace revline {
namespace {

struct ButtonInfo {
    PadButton button;
    const char* name;
    const char* gameKey;
    const char* menuKey;
};
constexpr ButtonInfo buttonTable[] = {
    {PadButton::A, "a", "space", "pad a"},
    {PadButton::B, "b", "b", "pad b"},
    {PadButton::X, "x", "l", "pad x"},
    {PadButton::Y, "y", "r", "pad y"},
    {PadButton::Back, "back", "backspace", "pad back"},
    {PadButton::Start, "start", "escape", "pad start"},
    {PadButton::DpadUp, "up", "up", "pad up"},
    {PadButton::DpadDown, "down", "down", "pad down"},
    {PadButton::DpadLeft, "left", "left", "pad left"},
    {PadButton::DpadRight, "right", "right", "pad right"},
};

float withDeadZone(float v, float deadZone) {
    v = std::clamp(v, -1.0f, 1.0f);
    if (std::abs(v) < deadZone) return 0.0f;
    // Rescaled past the dead zone so small deflections still steer gently.
    return (v - std::copysign(deadZone, v)) / (1.0f - deadZone);
}

}  // namespace

Gamepad::Gamepad(Input& input, KeySink setKey) : input_(input), setKey_(std::move(setKey)) {}

std::vector<std::string> Gamepad::keysOf(PadButton button) {
    const ButtonInfo& info = buttonTable[static_cast<int>(button)];
    return {info.gameKey, info.menuKey};
}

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
    for (const std::string& key : keysOf(button)) hold(key, down);
}

void Gamepad::stickKey(const char* key, bool& held, float push) {
    const bool now = held ? push > stickPushOff : push > stickPushOn;
    if (now == held) return;
    held = now;
    hold(key, now);
}

void Gamepad::setAxis(PadAxis axis, float value) {
    switch (axis) {
    case PadAxis::LeftX:
        input_.setAnalog("Horizontal", withDeadZone(value, stickDeadZone));
        stickKey("pad stick left", stickLeft_, -value);
        stickKey("pad stick right", stickRight_, value);
        break;
    case PadAxis::LeftY:
        stickKey("pad stick up", stickUp_, value);
        stickKey("pad stick down", stickDown_, -value);
        break;
    case PadAxis::LeftTrigger:
        brake_ = withDeadZone(std::max(value, 0.0f), 0.05f);
        input_.setAnalog("Vertical", throttle_ - brake_);
        break;
    case PadAxis::RightTrigger:
        throttle_ = withDeadZone(std::max(value, 0.0f), 0.05f);
        input_.setAnalog("Vertical", throttle_ - brake_);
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
