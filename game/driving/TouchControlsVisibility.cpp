/*
 * Shows or hides one assigned object to match the touch-controls setting and whether touch has
 * been seen, checked again every frame.
 */
#include "game/driving/TouchControlsVisibility.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/settings/SettingsService.h"

namespace revline {

void TouchControlsVisibility::Start() { apply(); }
void TouchControlsVisibility::Update() { apply(); }

void TouchControlsVisibility::apply() {
    GameObject* controls = Controls.get();
    if (!controls) return;
    const bool wanted = engine().shared<SettingsService>().get().touchControlsShown(input().touchSeen());
    // Compared first, so setActive runs only on a real change although Update comes here every
    // frame.
    if (controls->activeSelf() != wanted) controls->setActive(wanted);
}

}  // namespace revline

using revline::TouchControlsVisibility;
REVLINE_COMPONENT(TouchControlsVisibility, field(&TouchControlsVisibility::Controls, "Controls"))
