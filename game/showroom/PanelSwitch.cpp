/*
 * Shows or hides one panel with the same sound either way; the two references are checked
 * separately, so either may be left unset.
 */
#include "game/showroom/PanelSwitch.h"

#include "engine/core/Reflection.h"

namespace revline {

void PanelSwitch::open() {
    if (sound) sound->Play();
    if (panel) panel->setActive(true);
}

void PanelSwitch::close() {
    if (sound) sound->Play();
    if (panel) panel->setActive(false);
}

}  // namespace revline

using revline::PanelSwitch;
REVLINE_COMPONENT(PanelSwitch, field(&PanelSwitch::panel, "panel"), field(&PanelSwitch::sound, "sound"),
                  op("open", &PanelSwitch::open), op("close", &PanelSwitch::close))
