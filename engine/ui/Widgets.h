#pragma once
// Logical UI widgets: what they show and which calls they bind. Drawing and hit testing belong to
// the renderer; the scenario runner clicks them directly.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace revline {

// Layout inside the parent's rectangle, in pixels of the 1280×720 reference screen.
// anchoredPosition is the object's local position (x, y), so moving the transform moves the widget.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 30};

    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);
    // Rectangle on the reference screen: x, y of the lower-left corner, width, height (y up).
    Vec4 screenRect() const;
};

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Component {
public:
    std::string text;
    int fontSize = 24;
    Color color{0.1f, 0.1f, 0.1f, 1};
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool bold = false;
};

class Image : public Component {
public:
    Color color{1, 1, 1, 1};
    std::shared_ptr<Texture> sprite;
    // The part of the sprite shown (x, y, width, height in 0..1 from its top left): a picture
    // panned or zoomed inside its box.
    Vec4 uvRect{0, 0, 1, 1};
    float fillAmount = 1;
    bool raycastTarget = false;
};

// Runtime click handlers registered from code, beside the scene data's bound calls.
class ClickHandlers {
public:
    int add(std::function<void()> fn);
    void remove(int id);
    void fire() const;
    bool empty() const { return handlers_.empty(); }

private:
    std::vector<std::pair<int, std::function<void()>>> handlers_;
    int next_ = 1;
};

class Button : public Component {
public:
    bool interactable = true;
    std::vector<Call> onClick;
    ClickHandlers handlers;

    // Bound calls first, then handlers added from code. Does nothing when not clickable.
    void click();
    bool clickable() const;
};

class Slider : public Component {
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool interactable = true;
    bool wholeNumbers = false;
    // How far Left / Right move it; 0 = a twentieth of the range.
    float keyStep = 0;
    std::vector<Call> onValueChanged;
    void setValue(float v);
    float getValue() const { return value; }
    float normalizedValue() const;
    // One key press up (+1) or down (-1).
    void step(int direction);
};

class Toggle;

// The Button, Toggle or Slider on `object` that takes input now (active, enabled, interactable),
// or none.
Component* interactableWidget(GameObject& object);

class Toggle : public Component {
public:
    bool isOn = false;
    bool interactable = true;
    std::vector<Call> onValueChanged;
    void setIsOn(bool on);  // fires onValueChanged with the new state when it changes
    void click() { setIsOn(!isOn); }
    bool getIsOn() const { return isOn; }
};

}  // namespace revline
