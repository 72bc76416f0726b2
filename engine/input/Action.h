#pragma once

// What a player does at the wheel, whatever key or button does it. Game components read actions,
// never literal keys, so every one can be bound by the player (the controls page, settings.json).

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace revline {

enum class Action {
    Throttle,
    Brake,
    SteerLeft,
    SteerRight,
    Handbrake,
    Nitro,
    ResetCar,
    Lights,
    FrontCamera,
    Pause,
    RestartLap,
    FreezeCar,
};
inline constexpr std::size_t kActionCount = 12;

struct ActionInfo {
    Action action;
    const char* name;  // in settings.json
    const char* caption;  // on the controls page and in hints
};

const std::array<ActionInfo, kActionCount>& allActions();
const ActionInfo& actionInfo(Action action);
std::optional<Action> actionNamed(std::string_view name);

}  // namespace revline
