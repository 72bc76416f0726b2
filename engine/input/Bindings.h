#pragma once

// Which keys and gamepad inputs do each action: up to two of each per action. Kept in
// settings.json under "bindings"; an action left out there keeps its default.

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Input.h"
#include "engine/input/Action.h"

namespace revline {

struct Binding {
    std::vector<std::string> keys;  // engine key names
    std::vector<std::string> pad;  // gamepad inputs ("pad a", "pad right trigger", ...)
    bool operator==(const Binding&) const = default;
};

class Bindings {
public:
    static constexpr std::size_t kSlots = 2;  // per device

    static Bindings defaults();

    const Binding& of(Action action) const { return bindings_[static_cast<std::size_t>(action)]; }
    const std::vector<std::string>& inputs(Action action, InputDevice device) const;
    // Slot `slot` of an action's inputs on `device`; "" when empty.
    std::string slot(Action action, InputDevice device, std::size_t slot) const;
    // Puts `input` in that slot ("" empties it); the inputs close up, so slot 1 never stands alone.
    void set(Action action, InputDevice device, std::size_t slot, const std::string& input);
    // The other actions the same input also does (shown as a conflict).
    std::vector<Action> sharing(Action action, const std::string& input) const;
    bool operator==(const Bindings&) const = default;

private:
    std::array<Binding, kActionCount> bindings_;
};

// The gamepad inputs an action can be bound to, in the order the controls page offers them.
const std::vector<std::string>& padInputs();
bool isPadInput(const std::string& name);
// The same input of one controller only: "pad a" of gamepad 2 is "pad2 a".
std::string padInputOf(const std::string& padInput, int slot);
// A key or pad input as the player reads it: "Up", "W", "Left Shift", "Right trigger", "A".
std::string inputCaption(const std::string& name);

// settings.json's "bindings": {"throttle": {"keys": [...], "pad": [...]}, ...}. Unknown actions
// and inputs are left out, and `warning` (when empty) names the first.
nlohmann::json bindingsToJson(const Bindings& bindings);
Bindings bindingsFromJson(const nlohmann::json& json, std::string& warning);

}  // namespace revline
