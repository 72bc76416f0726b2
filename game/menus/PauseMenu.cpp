#include "game/menus/PauseMenu.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "game/driving/EscToMenu.h"

namespace revline {

void PauseMenu::Resume() {
    EscToMenu* p = pause.get();
    if (!p || !p->IsPause) return;
    p->IsPause = false;
    if (p->SlowPitch) p->IsPitched = !p->IsPitched;
    p->MakePause();
}

void PauseMenu::LateUpdate() {
    EscToMenu* p = pause.get();
    if (!p) return;
    const bool panelOpen =
        std::any_of(panels.begin(), panels.end(), [](const Ref<GameObject>& o) { return o && o->activeInHierarchy(); });
    if (p->enabled() == panelOpen) p->setEnabled(!panelOpen);
}

}  // namespace revline

using revline::PauseMenu;
REVLINE_COMPONENT(PauseMenu, field(&PauseMenu::pause, "pause"), field(&PauseMenu::panels, "panels"),
                  op("Resume", &PauseMenu::Resume))
