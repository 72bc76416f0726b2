/*
 * Keeps a strip of button hints in step with the player's bindings and current device. Update
 * looks up the input for each hint and compares it with those last shown; only a difference leads
 * to new captions and a call to layOut. That places the caps and labels from left to right, closes
 * the gaps of hidden hints and fits the strip's width to the result.
 */
#include "game/driving/KeyHints.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/input/Bindings.h"
#include "engine/input/Seat.h"
#include "game/driving/ActionHint.h"

namespace revline {
namespace {

constexpr float kPad = 10;  // inside the strip's ends
constexpr float kCapGap = 6;  // between a cap and its label
constexpr float kHintGap = 14;  // between one hint and the next

// Puts a widget's left edge at `x` (its pivot is on the left) and gives it `width`.
void place(GameObject& object, float x, float width) {
    if (auto* rect = object.getComponent<RectTransform>()) {
        rect->setAnchoredPosition({x, rect->anchoredPosition().y});
        rect->sizeDelta.x = width;
    }
}

float widthOf(const GameObject& object) {
    const auto* rect = object.getComponent<RectTransform>();
    return rect ? rect->sizeDelta.x : 0.0f;
}

}  // namespace

// Lays the strip out at once instead of waiting for the first regular update.
void KeyHints::Start() { Update(); }

void KeyHints::Update() {
    // Every frame asks, but the bindings seldom change: captions and layout only follow a change.
    const Controls c = controls();
    const InputDevice device = ActionHint::deviceFor(input(), c.seat());
    inputs_.resize(hints.size());
    // The laidOut_ flag forces the first layout even with no hints, when the two empty lists would
    // otherwise compare as equal.
    bool same = laidOut_ && shownInputs_.size() == hints.size();
    for (std::size_t i = 0; i < hints.size(); ++i) {
        inputs_[i] = c.seat().bindings.slot(hints[i].action, device, 0);
        same = same && inputs_[i] == shownInputs_[i];
    }
    if (same) return;
    std::vector<std::string> buttons;
    // An unbound action keeps an empty caption, which layOut takes as the sign to hide the hint.
    for (const std::string& input : inputs_) buttons.push_back(input.empty() ? "" : inputCaption(input));
    layOut(buttons);
    shownInputs_ = inputs_;
    laidOut_ = true;
}

void KeyHints::layOut(const std::vector<std::string>& buttons) {
    float x = kPad;
    bool any = false;
    for (std::size_t i = 0; i < hints.size(); ++i) {
        GameObject* cap = hints[i].cap.get();
        GameObject* label = hints[i].label.get();
        const bool shown = !buttons[i].empty() && cap;
        if (cap) cap->setActive(shown);
        if (label) label->setActive(shown);
        // A hidden hint does not advance x, so the next one takes its place.
        if (!shown) continue;
        // With a charWidth of 8, a caption of three characters gets 3 * 8 + 12 = 36, while a
        // single one would get 20 and is widened to 26.
        const float capWidth = std::max(26.0f, std::round(static_cast<float>(buttons[i].size()) * charWidth + 12.0f));
        place(*cap, x, capWidth);
        if (Text* name = hints[i].name.get()) {
            name->text = buttons[i];
            if (auto* rect = name->gameObject().getComponent<RectTransform>()) rect->sizeDelta.x = capWidth;
        }
        x += capWidth + kCapGap;
        if (label) {
            place(*label, x, widthOf(*label));
            x += widthOf(*label) + kHintGap;
        }
        any = true;
    }
    // The gap after the last label gives way to the end padding. A single cap of 26 with a label
    // of 40 brings x to 96, so the strip is 96 - 14 + 10 = 92 wide. With nothing shown it shrinks
    // to zero.
    if (auto* strip = gameObject().getComponent<RectTransform>())
        strip->sizeDelta.x = any ? std::round(x - kHintGap + kPad) : 0.0f;
}

}  // namespace revline

using revline::KeyHint;
using revline::KeyHints;
REVLINE_RECORD(KeyHint, field(&KeyHint::action, "action"), field(&KeyHint::cap, "cap"), field(&KeyHint::name, "name"),
               field(&KeyHint::label, "label"))
REVLINE_COMPONENT(KeyHints, field(&KeyHints::hints, "hints"), field(&KeyHints::charWidth, "charWidth"))
