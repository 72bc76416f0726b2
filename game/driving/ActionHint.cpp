/*
 * Keeps the Text on its own object showing a line with the button now bound to an action. Each
 * frame it picks the device, looks up the action's first input there, and builds the line again
 * only if that input or the format has changed.
 */
#include "game/driving/ActionHint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/input/Seat.h"
#include "engine/ui/Widgets.h"

namespace revline {

std::string ActionHint::buttonOf(const Seat& seat, Action action, InputDevice device) {
    const std::string input = seat.bindings.slot(action, device, 0);
    return input.empty() ? "" : inputCaption(input);
}

InputDevice ActionHint::deviceFor(const Input& input, const Seat& seat) {
    // A player at one device has its buttons shown, whoever touched what last.
    if (!seat.devices.pads) return InputDevice::Keyboard;
    // Keyboard was settled above, so a seat with neither kind gets keyboard hints.
    if (!seat.devices.keyboard) return InputDevice::Pad;
    return input.lastDevice() == InputDevice::Pad && input.padsConnected() > 0 ? InputDevice::Pad
                                                                               : InputDevice::Keyboard;
}

void ActionHint::Update() {
    Text* text = gameObject().getComponent<Text>();
    if (!text) return;
    const Controls c = controls();
    // A change of action, device or binding shows up in this one value, so none of them is
    // compared separately.
    const std::string bound = c.seat().bindings.slot(action, deviceFor(input(), c.seat()), 0);
    // The line follows from the input and the format alone: made again only when one changes.
    if (made_ && bound == madeFrom_ && format == madeFormat_) {
        // Puts the line back if something else has changed the text meanwhile.
        if (text->text != madeLine_) text->text = madeLine_;
        return;
    }
    const std::string button = bound.empty() ? "" : inputCaption(bound);
    std::string line;
    if (!button.empty()) {
        line = format;
        // Only the first "{}" is filled: "{}: restart lap" with "Back" gives "Back: restart lap".
        // A format without it is shown as it stands.
        if (const auto at = line.find("{}"); at != std::string::npos) line.replace(at, 2, button);
    }
    made_ = true;
    madeFrom_ = bound;
    madeFormat_ = format;
    // Copied before the move below empties the local line.
    madeLine_ = line;
    if (text->text != line) text->text = std::move(line);
}

}  // namespace revline

using revline::ActionHint;
REVLINE_COMPONENT(ActionHint, field(&ActionHint::action, "action"), field(&ActionHint::format, "format"))
