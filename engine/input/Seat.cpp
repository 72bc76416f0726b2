#include "engine/input/Seat.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Reflection.h"

namespace revline {

Seat& Seats::player(std::size_t index) {
    if (index >= seats_.size()) seats_.resize(index + 1);
    return seats_[index];
}

template <class Test>
bool Controls::any(Action action, Test test) const {
    const Binding& b = seat_.bindings.of(action);
    if (seat_.devices.keyboard)
        for (const std::string& k : b.keys)
            if (test(k)) return true;
    if (seat_.devices.pads)
        for (const std::string& p : b.pad)
            if (test(p)) return true;
    return false;
}

bool Controls::held(Action action) const {
    return any(action, [&](const std::string& k) { return input_.getKey(k); });
}

bool Controls::pressed(Action action) const {
    return any(action, [&](const std::string& k) { return input_.getKeyDown(k); });
}

float Controls::analogOf(const std::string& input) const {
    if (const auto v = input_.analog(input)) return std::clamp(*v, 0.0f, 1.0f);
    return input_.getKey(input) ? 1.0f : 0.0f;
}

float Controls::value(Action action) const {
    float v = 0.0f;
    const Binding& b = seat_.bindings.of(action);
    if (seat_.devices.keyboard)
        for (const std::string& k : b.keys) v = std::max(v, input_.getKey(k) ? 1.0f : 0.0f);
    if (seat_.devices.pads)
        for (const std::string& p : b.pad) v = std::max(v, analogOf(p));
    return v;
}

float Controls::steering() const {
    if (const auto scripted = input_.axisOverride("Horizontal")) return std::clamp(*scripted, -1.0f, 1.0f);
    return std::clamp(value(Action::SteerRight) - value(Action::SteerLeft), -1.0f, 1.0f);
}

float Controls::drive() const {
    if (const auto scripted = input_.axisOverride("Vertical")) return std::clamp(*scripted, -1.0f, 1.0f);
    return std::clamp(value(Action::Throttle) - value(Action::Brake), -1.0f, 1.0f);
}

template <class Test>
bool Controls::sceneKeyed(Action action, const KeyCode& sceneKey, const char* defaultKey, Test test) const {
    if (sceneKey.name == defaultKey) return any(action, test);
    const Binding& b = seat_.bindings.of(action);
    if (seat_.devices.keyboard && test(sceneKey.name)) return true;
    return seat_.devices.pads && std::any_of(b.pad.begin(), b.pad.end(), test);
}

bool Controls::held(Action action, const KeyCode& sceneKey, const char* defaultKey) const {
    return sceneKeyed(action, sceneKey, defaultKey, [&](const std::string& k) { return input_.getKey(k); });
}

bool Controls::pressed(Action action, const KeyCode& sceneKey, const char* defaultKey) const {
    return sceneKeyed(action, sceneKey, defaultKey, [&](const std::string& k) { return input_.getKeyDown(k); });
}

}  // namespace revline
