#include "engine/input/Action.h"

#include "engine/core/Reflection.h"

namespace revline {

const std::array<ActionInfo, kActionCount>& allActions() {
    static const std::array<ActionInfo, kActionCount> table{{
        {Action::Throttle, "throttle", "Throttle"},
        {Action::Brake, "brake", "Brake / reverse"},
        {Action::SteerLeft, "steer left", "Steer left"},
        {Action::SteerRight, "steer right", "Steer right"},
        {Action::Handbrake, "handbrake", "Handbrake"},
        {Action::Nitro, "nitro", "Nitro"},
        {Action::ResetCar, "reset car", "Car back on its wheels"},
        {Action::Lights, "lights", "Lights on / off"},
        {Action::FrontCamera, "front camera", "Front camera (hold)"},
        {Action::Pause, "pause", "Pause / resume"},
        {Action::RestartLap, "restart lap", "Restart the lap"},
        {Action::FreezeCar, "freeze car", "Freeze / release the car"},
    }};
    return table;
}

const ActionInfo& actionInfo(Action action) { return allActions()[static_cast<std::size_t>(action)]; }

std::optional<Action> actionNamed(std::string_view name) {
    for (const ActionInfo& info : allActions())
        if (name == info.name) return info.action;
    return std::nullopt;
}

}  // namespace revline

namespace {
// Scene data names actions as settings.json does ("reset car").
const bool actionNamesRegistered = [] {
    for (const revline::ActionInfo& info : revline::allActions())
        revline::EnumNames<revline::Action>::list().emplace_back(info.name, info.action);
    return true;
}();
}  // namespace
