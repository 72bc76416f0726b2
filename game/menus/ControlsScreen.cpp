/*
 * Lets the player rebind actions one slot at a time. Capture keeps the pressed slot's number in
 * waiting_ and starts input capture; Update then hands the captured presses to takeCaptured until
 * one of them binds or cancels. Edits reach SettingsService as a changed copy of the whole
 * Settings, and refresh redraws the table when the service's bindings differ from shown_. Reset
 * takes two presses, with the time of the first held in resetArmedAt_.
 */
#include "game/menus/ControlsScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/settings/SettingsService.h"
#include "engine/ui/UiFocusSystem.h"

namespace revline {
namespace {

Text* labelOf(const GameObject* slot) {
    const GameObject* label = slot ? slot->findChild("Label") : nullptr;
    return label ? label->getComponent<Text>() : nullptr;
}

std::string conflictLine(const Bindings& bindings) {
    std::string line;
    for (const ActionInfo& info : allActions()) {
        for (const InputDevice device : {InputDevice::Keyboard, InputDevice::Pad}) {
            for (const std::string& input : bindings.inputs(info.action, device)) {
                // Relies on sharing() listing the other actions in ascending order. If actions 1,
                // 4 and 6 share a key, action 1 sees {4, 6} and writes the entry; action 4 sees
                // {1, 6}, whose front is smaller, and is skipped, as is 6.
                const std::vector<Action> others = bindings.sharing(info.action, input);
                // Said once, by the first of the actions that share it.
                if (others.empty() || others.front() < info.action) continue;
                line += line.empty() ? "" : "; ";
                line += inputCaption(input) + " does " + info.caption;
                for (const Action other : others) line += std::string(" and ") + actionInfo(other).caption;
            }
        }
    }
    return line;
}

}  // namespace

// takeCaptured ignores a key refused here and goes on waiting.
bool ControlsScreen::bindableKey(const std::string& key) { return isKnownKeyName(key) && key != "f11" && key != "f12"; }

std::optional<ControlsScreen::Place> ControlsScreen::placeOf(int slot) const {
    // With 4 slots a row, slot 5 is row 1, column 1: the second key. Slot 6 is row 1, column 2:
    // the first gamepad input. A number outside the rows gives nullopt, which makes Capture and
    // Clear do nothing.
    if (slot < 0 || slot >= static_cast<int>(rows.size()) * kSlotsPerRow) return std::nullopt;
    const int column = slot % kSlotsPerRow;
    return Place{rows[static_cast<std::size_t>(slot / kSlotsPerRow)].action,
                 column < 2 ? InputDevice::Keyboard : InputDevice::Pad, static_cast<std::size_t>(column % 2)};
}

void ControlsScreen::Capture(int slot) {
    const auto place = placeOf(slot);
    if (!place) return;
    disarmReset();
    waiting_ = slot;
    input().beginCapture();
    const bool pad = place->device == InputDevice::Pad;
    if (promptTitle) promptTitle->text = pad ? "Change a gamepad button" : "Change a key";
    if (promptText)
        promptText->text =
            std::string(pad ? "Press a gamepad button for " : "Press a key for ") + actionInfo(place->action).caption;
    if (promptHint) promptHint->text = pad ? "Escape cancels" : "Escape or gamepad B cancels";
    if (GameObject* p = prompt.get()) p->setActive(true);
}

void ControlsScreen::stopWaiting() {
    // Keeps endCapture paired with a beginCapture: OnDisable calls this whether or not a press is
    // awaited.
    if (!waiting_) return;
    waiting_.reset();
    input().endCapture();
    if (GameObject* p = prompt.get()) p->setActive(false);
}

void ControlsScreen::put(const Place& place, const std::string& inputName) {
    SettingsService& service = engine().shared<SettingsService>();
    // Edits a copy of the full settings, so set() hands the other settings back unchanged along
    // with the one altered slot.
    Settings s = service.get();
    s.bindings.set(place.action, place.device, place.slot, inputName);
    service.set(s);
}

void ControlsScreen::bind(const std::string& inputName) {
    // Looked up before stopWaiting, which empties waiting_.
    const auto place = placeOf(*waiting_);
    stopWaiting();
    if (place) put(*place, inputName);
}

// A pad player waiting on a key cancels with B (or Back, Start); a gamepad slot takes any button.
void ControlsScreen::takeCaptured() {
    const bool padSlot = placeOf(*waiting_)->device == InputDevice::Pad;
    for (const std::string& press : input().captured()) {
        // Tested ahead of the bindable keys, so Escape gives up on either kind of slot and cannot
        // be bound here. Whatever ends the wait must also leave the loop: waiting_ is empty by
        // then, and bind would dereference it on a further press.
        if (press == "escape" || press == "mouse" || press == "touch") return stopWaiting();
        if (isPadInput(press)) {
            if (padSlot) return bind(press);
            if (press == "pad b" || press == "pad back" || press == "pad start") return stopWaiting();
        } else if (!padSlot && bindableKey(press)) {
            return bind(press);
        }
    }
}

void ControlsScreen::Clear(int slot) {
    if (const auto place = placeOf(slot)) put(*place, "");
}

void ControlsScreen::clearFocused() {
    const auto* focus = engine().system<UiFocusSystem>();
    const Component* focused = focus ? focus->focused() : nullptr;
    if (!focused || !input().getKeyDown("delete")) return;
    // Turns the focused button back into a slot number, the reverse of placeOf: row 2, column 3
    // gives 2 * 4 + 3 = 11. Focus on anything else matches no slot, and nothing is cleared.
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].slots.size() && c < kSlotsPerRow; ++c)
            if (rows[r].slots[c].get() == &focused->gameObject()) return Clear(static_cast<int>(r * kSlotsPerRow + c));
}

void ControlsScreen::ResetToDefaults() {
    if (!resetArmedAt_) {
        resetArmedAt_ = static_cast<float>(time().unscaledTime);
        if (Text* label = resetLabel.get()) {
            resetCaption_ = label->text;
            label->text = "PRESS AGAIN TO RESET";
        }
        return;
    }
    disarmReset();
    SettingsService& service = engine().shared<SettingsService>();
    Settings s = service.get();
    s.bindings = Bindings::defaults();
    service.set(s);
    log().info("Controls reset to their defaults");
}

void ControlsScreen::disarmReset() {
    // Without this check, leaving the page before any reset press would overwrite the label with
    // the still empty resetCaption_.
    if (!resetArmedAt_) return;
    resetArmedAt_.reset();
    if (Text* label = resetLabel.get()) label->text = resetCaption_;
}

void ControlsScreen::OnEnable() {
    if (GameObject* p = prompt.get()) p->setActive(false);
    refresh(true);
}

void ControlsScreen::OnDisable() {
    // A capture left running would go on holding input back after the page has closed.
    stopWaiting();
    disarmReset();
}

void ControlsScreen::Update() {
    if (waiting_) takeCaptured();
    else clearFocused();
    // With the default 4 seconds, a second press after 5 finds the reset disarmed and only arms it
    // again.
    if (resetArmedAt_ && time().unscaledTime - *resetArmedAt_ > resetSeconds) disarmReset();
    refresh(false);
}

void ControlsScreen::refresh(bool force) {
    const Bindings& bindings = engine().shared<SettingsService>().get().bindings;
    if (!force && shown_ && *shown_ == bindings) return;
    shown_ = bindings;
    for (const BindingRow& row : rows) {
        if (Text* caption = row.caption.get()) caption->text = actionInfo(row.action).caption;
        for (std::size_t c = 0; c < row.slots.size() && c < kSlotsPerRow; ++c) {
            GameObject* slot = row.slots[c].get();
            // Same column layout as placeOf, so the two must change together: column 3 is the
            // gamepad's slot 1.
            const InputDevice device = c < 2 ? InputDevice::Keyboard : InputDevice::Pad;
            const std::string input = bindings.slot(row.action, device, c % 2);
            if (Text* label = labelOf(slot)) label->text = input.empty() ? "-" : inputCaption(input);
            if (Image* fill = slot ? slot->getComponent<Image>() : nullptr)
                fill->color = bindings.sharing(row.action, input).empty() ? slotColor : conflictColor;
        }
    }
    if (Text* line = conflictText.get()) line->text = conflictLine(bindings);
}

}  // namespace revline

using revline::BindingRow;
using revline::ControlsScreen;
REVLINE_RECORD(BindingRow, field(&BindingRow::action, "action"), field(&BindingRow::caption, "caption"),
               field(&BindingRow::slots, "slots"))
REVLINE_COMPONENT(ControlsScreen, field(&ControlsScreen::rows, "rows"), field(&ControlsScreen::prompt, "prompt"),
                  field(&ControlsScreen::promptTitle, "promptTitle"), field(&ControlsScreen::promptText, "promptText"),
                  field(&ControlsScreen::promptHint, "promptHint"),
                  field(&ControlsScreen::conflictText, "conflictText"),
                  field(&ControlsScreen::resetLabel, "resetLabel"), field(&ControlsScreen::slotColor, "slotColor"),
                  field(&ControlsScreen::conflictColor, "conflictColor"),
                  field(&ControlsScreen::resetSeconds, "resetSeconds"), op("Capture", &ControlsScreen::Capture),
                  op("Clear", &ControlsScreen::Clear), op("ResetToDefaults", &ControlsScreen::ResetToDefaults))
