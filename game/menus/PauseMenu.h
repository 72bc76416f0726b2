#pragma once
// The pause menu's own buttons around the pause controller: Resume does what a second Escape
// does, and while one of `panels` (the settings) is open over the menu the controller sleeps, so
// Escape closes that panel instead of ending the pause. During a race the menu also offers
// RESTART RACE; the buttons of `stack` that show are kept one under another round `stackCentre`.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

namespace revline {

class EscToMenu;
class RaceMode;

class PauseMenu : public Component {
public:
    Ref<EscToMenu> pause;
    std::vector<Ref<GameObject>> panels;
    Ref<RaceMode> race;  // the scene's, when not set
    Ref<GameObject> restartButton;  // shown while the race can be started again
    std::vector<Ref<RectTransform>> stack;
    float stackCentre = 0;
    float stackSpacing = 66;

    void Resume();
    // Ends the pause and starts the race again from the grid.
    void RestartRace();
    void LateUpdate() override;

private:
    void restack();
    bool lookedForRace_ = false;
};

}  // namespace revline
