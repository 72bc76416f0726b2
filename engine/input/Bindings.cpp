#include "engine/input/Bindings.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/core/Reflection.h"

namespace revline {
namespace {

struct PadCaption {
    const char* name;
    const char* caption;
};
constexpr PadCaption padCaptions[] = {
    {"pad a", "A"},
    {"pad b", "B"},
    {"pad x", "X"},
    {"pad y", "Y"},
    {"pad back", "Back"},
    {"pad start", "Start"},
    {"pad up", "D-pad up"},
    {"pad down", "D-pad down"},
    {"pad left", "D-pad left"},
    {"pad right", "D-pad right"},
    {"pad left shoulder", "Left bumper"},
    {"pad right shoulder", "Right bumper"},
    {"pad left trigger", "Left trigger"},
    {"pad right trigger", "Right trigger"},
    {"pad stick left", "Stick left"},
    {"pad stick right", "Stick right"},
    {"pad stick up", "Stick up"},
    {"pad stick down", "Stick down"},
};

}  // namespace

Bindings Bindings::defaults() {
    Bindings b;
    const auto bind = [&](Action a, std::vector<std::string> keys, std::vector<std::string> pad) {
        b.bindings_[static_cast<std::size_t>(a)] = Binding{std::move(keys), std::move(pad)};
    };
    bind(Action::Throttle, {"up", "w"}, {"pad right trigger", "pad up"});
    bind(Action::Brake, {"down", "s"}, {"pad left trigger", "pad down"});
    bind(Action::SteerLeft, {"left", "a"}, {"pad stick left", "pad left"});
    bind(Action::SteerRight, {"right", "d"}, {"pad stick right", "pad right"});
    bind(Action::Handbrake, {"space"}, {"pad a"});
    bind(Action::Nitro, {"left shift"}, {"pad right shoulder"});
    bind(Action::ResetCar, {"r"}, {"pad y"});
    bind(Action::Lights, {"l"}, {"pad x"});
    bind(Action::FrontCamera, {"b"}, {"pad b"});
    bind(Action::Pause, {"escape"}, {"pad start"});
    bind(Action::RestartLap, {"backspace"}, {"pad back"});
    bind(Action::FreezeCar, {"p"}, {});
    return b;
}

const std::vector<std::string>& Bindings::inputs(Action action, InputDevice device) const {
    const Binding& b = of(action);
    return device == InputDevice::Pad ? b.pad : b.keys;
}

std::string Bindings::slot(Action action, InputDevice device, std::size_t slot) const {
    const std::vector<std::string>& list = inputs(action, device);
    return slot < list.size() ? list[slot] : "";
}

void Bindings::set(Action action, InputDevice device, std::size_t slot, const std::string& input) {
    Binding& b = bindings_[static_cast<std::size_t>(action)];
    std::vector<std::string>& list = device == InputDevice::Pad ? b.pad : b.keys;
    if (slot >= kSlots) return;
    if (input.empty()) {
        if (slot < list.size()) list.erase(list.begin() + static_cast<long>(slot));
        return;
    }
    // Bound in the other slot already: it moves here.
    std::erase(list, input);
    if (slot < list.size()) list[slot] = input;
    else list.push_back(input);
}

std::vector<Action> Bindings::sharing(Action action, const std::string& input) const {
    std::vector<Action> others;
    if (input.empty()) return others;
    for (const ActionInfo& info : allActions()) {
        if (info.action == action) continue;
        const Binding& b = of(info.action);
        if (std::find(b.keys.begin(), b.keys.end(), input) != b.keys.end() ||
            std::find(b.pad.begin(), b.pad.end(), input) != b.pad.end())
            others.push_back(info.action);
    }
    return others;
}

const std::vector<std::string>& padInputs() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const PadCaption& p : padCaptions) v.emplace_back(p.name);
        return v;
    }();
    return names;
}

bool isPadInput(const std::string& name) {
    return std::find(padInputs().begin(), padInputs().end(), name) != padInputs().end();
}

std::string padInputOf(const std::string& padInput, int slot) {
    if (padInput.rfind("pad ", 0) != 0) return padInput;
    return "pad" + std::to_string(slot) + padInput.substr(3);
}

std::string inputCaption(const std::string& name) {
    for (const PadCaption& p : padCaptions)
        if (name == p.name) return p.caption;
    if (name == "escape") return "Esc";
    std::string shown = name;
    bool start = true;
    for (char& c : shown) {
        if (start) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        start = c == ' ';
    }
    return shown;
}

nlohmann::json bindingsToJson(const Bindings& bindings) {
    nlohmann::json j = nlohmann::json::object();
    for (const ActionInfo& info : allActions())
        j[info.name] = {{"keys", bindings.of(info.action).keys}, {"pad", bindings.of(info.action).pad}};
    return j;
}

Bindings bindingsFromJson(const nlohmann::json& j, std::string& warning) {
    Bindings b = Bindings::defaults();
    const auto warn = [&](const std::string& text) {
        if (warning.empty()) warning = text;
    };
    if (!j.is_object()) {
        warn("\"bindings\" should be an object of actions");
        return b;
    }
    for (const auto& [name, entry] : j.items()) {
        const auto action = actionNamed(name);
        if (!action) {
            warn("\"bindings\": unknown action \"" + name + "\"");
            continue;
        }
        if (!entry.is_object()) {
            warn("\"bindings\": \"" + name + "\" should be an object with \"keys\" and \"pad\"");
            continue;
        }
        for (const InputDevice device : {InputDevice::Keyboard, InputDevice::Pad}) {
            const char* field = device == InputDevice::Pad ? "pad" : "keys";
            if (!entry.contains(field)) continue;
            // Given, even as an empty list: the player's choice replaces the default.
            for (std::size_t i = b.inputs(*action, device).size(); i-- > 0;) b.set(*action, device, i, "");
            if (!entry[field].is_array()) {
                warn("\"bindings\": \"" + name + "\"." + field + " should be a list");
                continue;
            }
            std::size_t slot = 0;
            for (const nlohmann::json& input : entry[field]) {
                const std::string text = input.is_string() ? input.get<std::string>() : "";
                const bool known = device == InputDevice::Pad ? isPadInput(text) : isKnownKeyName(text);
                if (!known) {
                    warn("\"bindings\": \"" + name + "\": unknown " +
                         (device == InputDevice::Pad ? "gamepad input" : "key") + " " + input.dump());
                    continue;
                }
                if (slot < Bindings::kSlots) b.set(*action, device, slot++, text);
            }
        }
    }
    return b;
}

}  // namespace revline
