#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace revline {

// Keeps the phone-style steering-mode buttons (`Controls`) out of sight on a desktop: they show
// once a finger has touched the screen, or always or never as the player's touch-controls setting
// says.
class TouchControlsVisibility : public Component {
public:
    Ref<GameObject> Controls;

    void Start() override;
    void Update() override;

private:
    void apply();
};

}  // namespace revline
