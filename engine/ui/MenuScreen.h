#pragma once
// A screen of the menus for keyboard and gamepad play: where the focus starts when the screen
// opens, which control Escape (gamepad B) presses, and whether the focus stays inside it. The
// topmost visible screen in drawing order is the one in charge; a scene with no screen on show
// (driving) leaves the keys to the game. It sits on a widget (an object with a RectTransform),
// usually the panel it stands for; a screen whose centre is off the screen (slid away) is not on
// show.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace revline {

class GameObject;

class MenuScreen : public Component {
public:
    // The screen's main action first: the first of these that can take the focus gets it.
    std::vector<Ref<GameObject>> defaultFocus;
    // Pressed by Escape and the gamepad's B (one level back, or the pop-up's cancel).
    Ref<GameObject> cancelButton;
    // False where the scene reacts to Escape itself (the pause menu): then only gamepad B presses
    // the cancel button.
    bool escapeCancels = true;
    // The focus stays among this screen's own controls.
    bool modal = true;
    // Left / Right press these (browse) unless the focus is on a slider.
    Ref<GameObject> previousButton;
    Ref<GameObject> nextButton;
    // The focus ring's colour.
    Color focusColor{0.91f, 0.64f, 0.09f, 1.0f};
};

}  // namespace revline
