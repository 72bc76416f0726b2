/*
 * Implements the state changes of the logical widgets and registers their fields for reflection.
 * Clicks and value changes pass through one method per widget, which filters out calls that have
 * no effect, stores the new state and then invokes the bound calls. Those calls can run arbitrary
 * code, including code that changes or destroys the widget that fired them, so the click paths
 * work on copies.
 */
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace revline {

Vec2 RectTransform::anchoredPosition() const { return {transform().localPosition().x, transform().localPosition().y}; }

void RectTransform::setAnchoredPosition(Vec2 p) {
    const Vec3 local = transform().localPosition();
    // z is carried over because only x and y take part in the layout.
    transform().setLocalPosition({p.x, p.y, local.z});
}

// Uses the same anchor arithmetic as UiLayout::localArea, but against a fixed 1280x720 root:
// canvas viewports and the real screen's shape play no part.
Vec4 RectTransform::screenRect() const {
    Vec4 parent{0, 0, 1280, 720};
    if (GameObject* p = gameObject().parent())
        if (auto* prt = p->getComponent<RectTransform>()) parent = prt->screenRect();
    const Vec2 pos = anchoredPosition();
    const float ax0 = parent.x + parent.z * anchorMin.x, ax1 = parent.x + parent.z * anchorMax.x;
    const float ay0 = parent.y + parent.w * anchorMin.y, ay1 = parent.y + parent.w * anchorMax.y;
    const float w = (ax1 - ax0) + sizeDelta.x, h = (ay1 - ay0) + sizeDelta.y;
    const float cx = ax0 + (ax1 - ax0) * pivot.x + pos.x, cy = ay0 + (ay1 - ay0) * pivot.y + pos.y;
    return {cx - w * pivot.x, cy - h * pivot.y, w, h};
}

int ClickHandlers::add(std::function<void()> fn) {
    handlers_.emplace_back(next_, std::move(fn));
    // Ids count up from 1 and are not handed out again after a removal, so a stale id cannot hit a
    // later handler.
    return next_++;
}

void ClickHandlers::remove(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

void ClickHandlers::fire() const {
    // The copy also fixes the round: a handler removed by an earlier one still runs, and one added
    // now waits for the next fire().
    auto copy = handlers_;  // a handler may remove itself
    for (auto& [id, fn] : copy) fn();
}

bool Button::clickable() const { return interactable && isActiveAndEnabled(); }

void Button::click() {
    if (!clickable()) return;
    // A bound call may destroy this button. self is tested before each use of the calls or
    // handlers, and the list is copied so that the loop does not depend on the member surviving.
    // Clickability is checked once, so a call that disables the button does not stop the rest.
    Ref<Button> self(this);
    const auto calls = onClick;
    for (const Call& c : calls) {
        if (!self) return;
        c.invoke();
    }
    if (self) handlers.fire();
}

void Slider::setValue(float v) {
    if (wholeNumbers) v = std::round(v);
    // Sorting the limits first lets a slider run backwards (minValue above maxValue), since
    // std::clamp requires low <= high.
    const float clamped = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (clamped == value) return;
    // Stored before the calls run, so a listener that reads the slider sees the new value.
    value = clamped;
    for (const Call& c : onValueChanged) c.invoke(Json(value));
}

// A range of 0..1 with no keyStep moves by 0.05. With wholeNumbers the size is at least 1, or
// rounding in setValue could swallow the step. On a reversed range such as 10..0 the sign flips,
// so +1 still raises normalizedValue().
void Slider::step(int direction) {
    float size = keyStep > 0 ? keyStep : std::abs(maxValue - minValue) / 20.0f;
    if (wholeNumbers) size = std::max(1.0f, std::round(size));
    setValue(value + size * static_cast<float>(direction) * (maxValue >= minValue ? 1.0f : -1.0f));
}

float Slider::normalizedValue() const { return maxValue == minValue ? 0 : (value - minValue) / (maxValue - minValue); }

// The first enabled widget in the order Button, Toggle, Slider decides: if it is not interactable
// the answer is none, even when another widget follows. A disabled one is passed over.
Component* interactableWidget(GameObject& o) {
    if (auto* b = o.getComponent<Button>(); b && b->isActiveAndEnabled()) return b->interactable ? b : nullptr;
    if (auto* t = o.getComponent<Toggle>(); t && t->isActiveAndEnabled()) return t->interactable ? t : nullptr;
    if (auto* s = o.getComponent<Slider>(); s && s->isActiveAndEnabled()) return s->interactable ? s : nullptr;
    return nullptr;
}

void Toggle::setIsOn(bool on) {
    if (on == isOn) return;
    isOn = on;
    for (const Call& c : onValueChanged) c.invoke(Json(isOn));
}

}  // namespace revline

using namespace revline;

// The lower-case names are aliases: "left", "center" and "right" select the vertically centred
// alignments.
REVLINE_ENUM(TextAlignment, {"UpperLeft", TextAlignment::UpperLeft}, {"UpperCenter", TextAlignment::UpperCenter},
             {"UpperRight", TextAlignment::UpperRight}, {"MiddleLeft", TextAlignment::MiddleLeft},
             {"MiddleCenter", TextAlignment::MiddleCenter}, {"MiddleRight", TextAlignment::MiddleRight},
             {"LowerLeft", TextAlignment::LowerLeft}, {"LowerCenter", TextAlignment::LowerCenter},
             {"LowerRight", TextAlignment::LowerRight}, {"left", TextAlignment::MiddleLeft},
             {"center", TextAlignment::MiddleCenter}, {"right", TextAlignment::MiddleRight})

REVLINE_COMPONENT(RectTransform, field(&RectTransform::anchorMin, "anchorMin"),
                  field(&RectTransform::anchorMax, "anchorMax"), field(&RectTransform::pivot, "pivot"),
                  prop<RectTransform>("anchoredPosition", &RectTransform::anchoredPosition,
                                      &RectTransform::setAnchoredPosition),
                  field(&RectTransform::sizeDelta, "sizeDelta"))
REVLINE_COMPONENT(Text, field(&Text::text, "text"), field(&Text::fontSize, "fontSize"), field(&Text::color, "color"),
                  field(&Text::alignment, "alignment"), field(&Text::bold, "bold"))
REVLINE_COMPONENT(Image, field(&Image::color, "color"), field(&Image::sprite, "sprite"),
                  field(&Image::uvRect, "uvRect"), field(&Image::fillAmount, "fillAmount"),
                  field(&Image::raycastTarget, "raycastTarget"))
REVLINE_COMPONENT(Button, field(&Button::interactable, "interactable"), field(&Button::onClick, "onClick"),
                  op("click", &Button::click))
REVLINE_COMPONENT(Slider, field(&Slider::minValue, "minValue"), field(&Slider::maxValue, "maxValue"),
                  prop<Slider>("value", &Slider::getValue, &Slider::setValue),
                  field(&Slider::interactable, "interactable"), field(&Slider::wholeNumbers, "wholeNumbers"),
                  field(&Slider::keyStep, "keyStep"), field(&Slider::onValueChanged, "onValueChanged"))
REVLINE_COMPONENT(Toggle, prop<Toggle>("isOn", &Toggle::getIsOn, &Toggle::setIsOn),
                  field(&Toggle::interactable, "interactable"), field(&Toggle::onValueChanged, "onValueChanged"),
                  op("click", &Toggle::click))
