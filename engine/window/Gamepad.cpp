/*
 * Turns raw button and axis changes into named inputs and feeds them to Input. A Gamepad keeps one
 * controller's state and reports an input through its callback when its held state or analog value
 * changes. Gamepads::changed receives that report, reads the state back from the pad and writes it
 * under the slot's name and the shared name. State therefore has to be stored before the callback
 * runs, and letting go must pass through the same setters for Input to hear of it.
 */
#include "engine/window/Gamepad.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"
#include "engine/input/Bindings.h"

namespace revline {
namespace {

struct ButtonInfo {
    PadButton button;
    const char* name;
    const char* input;
};
// Rows must stay in the order of PadButton, because inputOf() uses the enum value as an index.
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

// Axes every controller adds to, not inputs of its own.
bool sharedAxis(const std::string& input) { return input == "Horizontal" || input == "Vertical"; }

// With a dead zone of 0.15, a push of 0.575 becomes (0.575 - 0.15) / 0.85 = 0.5. The output starts
// from 0 at the edge, so there is no jump, and still reaches 1 at full push.
float withDeadZone(float v, float deadZone) {
    v = std::clamp(v, -1.0f, 1.0f);
    if (std::abs(v) < deadZone) return 0.0f;
    // Rescaled past the dead zone so small deflections still steer gently.
    return (v - std::copysign(deadZone, v)) / (1.0f - deadZone);
}

}  // namespace

Gamepad::Gamepad(Changed changed) : changed_(std::move(changed)) {}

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

bool Gamepad::held(const std::string& input) const {
    const auto it = holders_.find(input);
    return it != holders_.end() && it->second > 0;
}

std::optional<float> Gamepad::analog(const std::string& input) const {
    const auto it = analog_.find(input);
    // An entry exists once the input has been written as analog, even if its value is back at 0.
    // Gamepads::changed relies on this to tell analog inputs from plain buttons.
    if (it == analog_.end()) return std::nullopt;
    return it->second;
}

void Gamepad::hold(const std::string& input, bool down) {
    int& count = holders_[input];
    const bool was = count > 0;
    // The floor at 0 keeps an unmatched release from cancelling a later press.
    count = std::max(0, count + (down ? 1 : -1));
    if (was != (count > 0)) changed_(input);
}

void Gamepad::setAnalog(const std::string& input, float value) {
    float& v = analog_[input];
    if (v == value) return;
    v = value;
    changed_(input);
}

void Gamepad::setButton(PadButton button, bool down) {
    bool& held = buttons_[static_cast<std::size_t>(button)];
    // Repeated reports of the same state must not reach hold(), which counts holders and would
    // then need as many releases.
    if (held == down) return;
    held = down;
    hold(inputOf(button), down);
}

// value is the push after the dead zone, raw the push before it. Two thresholds stop flicker: a
// raw push of 0.4 keeps a held input down but does not press a released one.
void Gamepad::push(const char* input, bool& held, float value, float raw) {
    setAnalog(input, std::max(value, 0.0f));
    const bool now = held ? raw > stickPushOff : raw > stickPushOn;
    if (now == held) return;
    held = now;
    hold(input, now);
}

void Gamepad::setAxis(PadAxis axis, float value) {
    switch (axis) {
    case PadAxis::LeftX: {
        const float steer = withDeadZone(value, stickDeadZone);
        // One axis drives two opposite inputs. The negated value goes to the left one, and push()
        // cuts negative values to 0, so at most one side shows a push.
        setAnalog("Horizontal", steer);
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
        // Both triggers share one axis, so each change recomputes it from the two stored values;
        // fully pulled together they cancel to 0.
        setAnalog("Vertical", throttle_ - brake_);
        push("pad left trigger", leftTrigger_, brake_, value);
        break;
    case PadAxis::RightTrigger:
        throttle_ = withDeadZone(std::max(value, 0.0f), 0.05f);
        setAnalog("Vertical", throttle_ - brake_);
        push("pad right trigger", rightTrigger_, throttle_, value);
        break;
    }
}

// Goes through the ordinary setters, so the callback fires for whatever was still held or pushed.
void Gamepad::releaseAll() {
    for (std::size_t i = 0; i < buttons_.size(); ++i) setButton(static_cast<PadButton>(i), false);
    setAxis(PadAxis::LeftX, 0.0f);
    setAxis(PadAxis::LeftY, 0.0f);
    setAxis(PadAxis::LeftTrigger, 0.0f);
    setAxis(PadAxis::RightTrigger, 0.0f);
}

Gamepads::Gamepads(Input& input) : input_(input) {}

Gamepad& Gamepads::pad(int slot) {
    slot = std::clamp(slot, 1, kSlots);
    auto& pad = pads_[static_cast<std::size_t>(slot - 1)];
    // Pads are created on first use. The callback captures this, so the Gamepads object must stay
    // at its address while its pads live.
    if (!pad) pad = std::make_unique<Gamepad>([this, slot](const std::string& input) { changed(slot, input); });
    return *pad;
}

void Gamepads::changed(int slot, const std::string& input) {
    const Gamepad& own = pad(slot);
    // Pushes of 0.3 on one pad and -0.8 on another give a shared value of -0.8, sign kept.
    // Horizontal and Vertical stop after this; sticks and triggers go on to be set as keys as
    // well.
    if (const auto value = own.analog(input)) {
        // The shared value is the strongest push of any controller.
        float strongest = 0.0f;
        for (const auto& p : pads_)
            if (p)
                if (const auto v = p->analog(input); v && std::abs(*v) > std::abs(strongest)) strongest = *v;
        input_.setAnalog(input, strongest);
        if (sharedAxis(input)) return;
        input_.setAnalog(padInputOf(input, slot), *value);
    }
    input_.setKey(padInputOf(input, slot), own.held(input));
    const bool any = std::any_of(pads_.begin(), pads_.end(), [&](const auto& p) { return p && p->held(input); });
    input_.setKey(input, any);
}

void Gamepads::setConnected(int slot, bool connected) {
    // Ignored here, whereas pad() would clamp the slot and release a different controller.
    if (slot < 1 || slot > kSlots) return;
    // Pulled out mid-turn, a controller must not leave the car steering.
    if (!connected) pad(slot).releaseAll();
    input_.setPadConnected(slot, connected);
}

// Writes to Input directly under both names and leaves the Gamepad's own held state untouched.
void Gamepads::tap(int slot, PadButton button) {
    input_.pressKeyOnce(padInputOf(Gamepad::inputOf(button), slot));
    input_.pressKeyOnce(Gamepad::inputOf(button));
}

void Gamepads::releaseAll() {
    for (const auto& p : pads_)
        if (p) p->releaseAll();
}

}  // namespace revline
