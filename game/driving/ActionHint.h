#pragma once
// A line that names the button of an action on the device the player used last ("Backspace:
// restart lap" at the keyboard, "Back: restart lap" with a gamepad), as the action is bound.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/input/Action.h"

namespace revline {

struct Seat;

class ActionHint : public Component {
public:
    Action action = Action::Pause;
    // "{}" stands for the button; with nothing bound on that device the line is empty.
    std::string format = "{}";

    void Update() override;

    // The caption of the action's first input on `device`; empty when it has none there.
    static std::string buttonOf(const Seat& seat, Action action, InputDevice device);
    // The device hints are for: the seat's own when it has one kind, else the one used last,
    // unless that is a gamepad no longer plugged in.
    static InputDevice deviceFor(const Input& input, const Seat& seat);

private:
    bool made_ = false;
    std::string madeFrom_, madeFormat_, madeLine_;
};

}  // namespace revline
