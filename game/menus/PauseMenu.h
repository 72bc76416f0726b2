#pragma once
// The pause menu's own buttons around the pause controller: Resume does what a second Escape
// does, and while one of `panels` (the settings) is open over the menu the controller sleeps, so
// Escape closes that panel instead of ending the pause.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace revline {

class EscToMenu;

class PauseMenu : public Component {
public:
    Ref<EscToMenu> pause;
    std::vector<Ref<GameObject>> panels;

    void Resume();
    void LateUpdate() override;
};

}  // namespace revline
