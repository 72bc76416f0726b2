/*
 * Adds Resume and Restart to the pause controller and keeps the menu in step with the scene. Each
 * LateUpdate puts the controller to sleep while a panel is open, finds the race if none was set,
 * and shows the restart button only while a retry is possible.
 */
#include "game/menus/PauseMenu.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "game/driving/EscToMenu.h"
#include "game/driving/RaceMode.h"

namespace revline {

// Does nothing unless paused, so a second call can't flip the pitch again. The flags are changed
// before MakePause is called.
void PauseMenu::Resume() {
    EscToMenu* p = pause.get();
    if (!p || !p->IsPause) return;
    p->IsPause = false;
    if (p->SlowPitch) p->IsPitched = !p->IsPitched;
    p->MakePause();
}

// The retry is checked before the pause ends, so a refused restart leaves the game paused.
void PauseMenu::RestartRace() {
    RaceMode* r = race.get();
    if (!r || !r->canRetry()) return;
    Resume();
    r->Retry();
}

void PauseMenu::LateUpdate() {
    EscToMenu* p = pause.get();
    if (!p) return;
    const bool panelOpen =
        std::any_of(panels.begin(), panels.end(), [](const Ref<GameObject>& o) { return o && o->activeInHierarchy(); });
    // Equal means wrong here, since the controller should be enabled exactly when no panel is
    // open.
    if (p->enabled() == panelOpen) p->setEnabled(!panelOpen);
    if (!race && !lookedForRace_) {
        // Set before the search, so a scene without a race is searched once and not every frame.
        lookedForRace_ = true;
        race.reset(engine().findObjectOfType<RaceMode>());
    }
    const RaceMode* r = race.get();
    GameObject* restart = restartButton.get();
    const bool offered = r && r->canRetry();
    if (restart && restart->activeSelf() != offered) {
        restart->setActive(offered);
        restack();
    }
}

void PauseMenu::restack() {
    std::vector<RectTransform*> shown;
    for (const Ref<RectTransform>& b : stack)
        if (RectTransform* rect = b.get(); rect && rect->gameObject().activeSelf()) shown.push_back(rect);
    // With stackCentre 0 and stackSpacing 66, three buttons stand at 66, 0 and -66, and two at 33
    // and -33.
    const float top = stackCentre + stackSpacing * static_cast<float>(shown.size() - 1) / 2;
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i]->setAnchoredPosition({shown[i]->anchoredPosition().x, top - stackSpacing * static_cast<float>(i)});
}

}  // namespace revline

using revline::PauseMenu;
REVLINE_COMPONENT(PauseMenu, field(&PauseMenu::pause, "pause"), field(&PauseMenu::panels, "panels"),
                  field(&PauseMenu::race, "race"), field(&PauseMenu::restartButton, "restartButton"),
                  field(&PauseMenu::stack, "stack"), field(&PauseMenu::stackCentre, "stackCentre"),
                  field(&PauseMenu::stackSpacing, "stackSpacing"), op("Resume", &PauseMenu::Resume),
                  op("RestartRace", &PauseMenu::RestartRace))
