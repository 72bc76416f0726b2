#include "engine/input/Seat.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Reflection.h"

namespace revline {
namespace {

struct HalfKeys {
    Action action;
    const char* left;
    const char* right;
};
// Each half keeps the single player's keys that fall on its side (Space, Left Shift, R, Escape on
// the left; L, Backspace on the right) and takes the keys beside it for the rest.
constexpr HalfKeys halfKeys[] = {
    {Action::Throttle, "w", "up"},
    {Action::Brake, "s", "down"},
    {Action::SteerLeft, "a", "left"},
    {Action::SteerRight, "d", "right"},
    {Action::Handbrake, "space", "right ctrl"},
    {Action::Nitro, "left shift", "right shift"},
    {Action::ResetCar, "r", "return"},
    {Action::Lights, "q", "l"},
    {Action::FrontCamera, "e", "delete"},
    {Action::Pause, "escape", "escape"},
    {Action::RestartLap, "tab", "backspace"},
};

}  // namespace

std::string deviceName(const SeatDevices& d) {
    if (d.pads && !d.keyboard) return d.pad > 0 ? "Gamepad " + std::to_string(d.pad) : "Gamepad";
    switch (d.side) {
    case KeyboardSide::Left: return "Keyboard (W/A/S/D)";
    case KeyboardSide::Right: return "Keyboard (arrows)";
    case KeyboardSide::Whole: break;
    }
    return d.pads ? "Keyboard or gamepad" : "Keyboard";
}

Bindings keyboardHalfBindings(KeyboardSide side) {
    if (side == KeyboardSide::Whole) return Bindings::defaults();
    Bindings b;
    for (const HalfKeys& k : halfKeys)
        b.set(k.action, InputDevice::Keyboard, 0, side == KeyboardSide::Left ? k.left : k.right);
    return b;
}

const std::vector<std::string>& keyboardHalfKeys(KeyboardSide side) {
    static const auto collect = [](bool left) {
        std::vector<std::string> keys;
        for (const HalfKeys& k : halfKeys) {
            const std::string key = left ? k.left : k.right;
            if (key != "escape") keys.push_back(key);  // both halves' way back
        }
        return keys;
    };
    static const std::vector<std::string> left = collect(true), right = collect(false), none;
    return side == KeyboardSide::Left ? left : side == KeyboardSide::Right ? right : none;
}

void Seats::setBindings(const Bindings& bindings) {
    bindings_ = bindings;
    for (Seat& s : seats_) s = seatAt(s.devices);
}

Seat Seats::seatAt(const SeatDevices& devices) const {
    Seat s;
    s.devices = devices;
    s.bindings =
        devices.keyboard && devices.side != KeyboardSide::Whole ? keyboardHalfBindings(devices.side) : bindings_;
    return s;
}

void Seats::seat(const std::vector<SeatDevices>& players) {
    seats_.clear();
    for (const SeatDevices& d : players) {
        if (seats_.size() == kMaxPlayers) break;
        seats_.push_back(seatAt(d));
    }
    if (seats_.empty()) seats_.push_back(seatAt(SeatDevices{}));
}

const Seat& Seats::player(std::size_t index) const {
    static const Seat nobody{Bindings::defaults(), SeatDevices{false, false, 0, KeyboardSide::Whole}};
    return index < seats_.size() ? seats_[index] : nobody;
}

void Seats::holdBack(const void* holder, bool on) {
    if (on) holders_.insert(holder);
    else holders_.erase(holder);
}

bool anyPlayerPressed(const Input& input, const Seats& seats, Action action) {
    for (std::size_t i = 0; i < seats.count(); ++i)
        if (Controls(input, seats.player(i)).pressed(action)) return true;
    return false;
}

std::string Controls::padInput(const std::string& input) const {
    return seat_.devices.pad > 0 ? padInputOf(input, seat_.devices.pad) : input;
}

template <class Test>
bool Controls::any(Action action, Test test) const {
    if (blocked(action)) return false;
    const Binding& b = seat_.bindings.of(action);
    if (seat_.devices.keyboard)
        for (const std::string& k : b.keys)
            if (test(k)) return true;
    if (seat_.devices.pads)
        for (const std::string& p : b.pad)
            if (test(padInput(p))) return true;
    return false;
}

bool Controls::held(Action action) const {
    return any(action, [&](const std::string& k) { return input_.getKey(k); });
}

bool Controls::pressed(Action action) const {
    return any(action, [&](const std::string& k) { return input_.getKeyDown(k); });
}

float Controls::analogOf(const std::string& input) const {
    const std::string own = padInput(input);
    if (const auto v = input_.analog(own)) return std::clamp(*v, 0.0f, 1.0f);
    return input_.getKey(own) ? 1.0f : 0.0f;
}

float Controls::value(Action action) const {
    float v = 0.0f;
    if (blocked(action)) return v;
    const Binding& b = seat_.bindings.of(action);
    if (seat_.devices.keyboard)
        for (const std::string& k : b.keys) v = std::max(v, input_.getKey(k) ? 1.0f : 0.0f);
    if (seat_.devices.pads)
        for (const std::string& p : b.pad) v = std::max(v, analogOf(p));
    return v;
}

float Controls::steering() const {
    if (heldBack_) return 0.0f;
    if (const auto scripted = input_.axisOverride("Horizontal")) return std::clamp(*scripted, -1.0f, 1.0f);
    return std::clamp(value(Action::SteerRight) - value(Action::SteerLeft), -1.0f, 1.0f);
}

float Controls::drive() const {
    if (heldBack_) return 0.0f;
    if (const auto scripted = input_.axisOverride("Vertical")) return std::clamp(*scripted, -1.0f, 1.0f);
    return std::clamp(value(Action::Throttle) - value(Action::Brake), -1.0f, 1.0f);
}

template <class Test>
bool Controls::sceneKeyed(Action action, const KeyCode& sceneKey, const char* defaultKey, Test test) const {
    if (blocked(action)) return false;
    if (sceneKey.name == defaultKey) return any(action, test);
    const Binding& b = seat_.bindings.of(action);
    if (seat_.devices.keyboard && test(sceneKey.name)) return true;
    return seat_.devices.pads &&
           std::any_of(b.pad.begin(), b.pad.end(), [&](const std::string& p) { return test(padInput(p)); });
}

bool Controls::held(Action action, const KeyCode& sceneKey, const char* defaultKey) const {
    return sceneKeyed(action, sceneKey, defaultKey, [&](const std::string& k) { return input_.getKey(k); });
}

bool Controls::pressed(Action action, const KeyCode& sceneKey, const char* defaultKey) const {
    return sceneKeyed(action, sceneKey, defaultKey, [&](const std::string& k) { return input_.getKeyDown(k); });
}

}  // namespace revline
