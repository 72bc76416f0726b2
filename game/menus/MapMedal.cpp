/*
 * Shows a map's stored medal and best lap on its badge each time the object is enabled, colouring
 * the Image by medal and writing the Text.
 */
#include "game/menus/MapMedal.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Widgets.h"
#include "game/core/ProgressKeys.h"
#include "game/driving/LapHud.h"
#include "game/driving/Medal.h"

namespace revline {

void MapMedal::OnEnable() {
    const Medal medal = medalFromStored(prefs().getInt(keys::medal(scene), 0));
    const float best = prefs().getFloat(keys::bestLap(scene), 0.0f);
    static const Color colours[] = {
        {0.35f, 0.4f, 0.47f, 0.85f}, {0.8f, 0.5f, 0.2f, 1}, {0.75f, 0.78f, 0.82f, 1}, {0.95f, 0.76f, 0.19f, 1}};
    // Indexed by the medal's stored number, so the four colours must keep that order and a further
    // medal would need its own entry.
    if (auto* i = gameObject().getComponent<Image>()) i->color = colours[storedMedal(medal)];
    if (auto* t = gameObject().getComponent<Text>()) {
        // Short enough for the narrowest card: the strip's colour already says which medal.
        std::string s = medal > Medal::None ? medalName(medal) : std::string("No medal");
        // A best of 0, also the default when none is stored, replaces the medal wording
        // altogether.
        s = best > 0 ? s + "  " + LapHud::lapTimeText(best) : "Time trial: no lap yet";
        t->text = s;
        t->color = medal == Medal::None ? Color{0.85f, 0.88f, 0.92f, 1} : Color{0.08f, 0.08f, 0.1f, 1};
    }
}

}  // namespace revline

using revline::MapMedal;
REVLINE_COMPONENT(MapMedal, field(&MapMedal::scene, "scene"))
