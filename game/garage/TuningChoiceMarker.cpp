/*
 * On each update, reads the selected car and its stored choice for one tuning row, then activates
 * the matching mark and deactivates the rest.
 */
#include "game/garage/TuningChoiceMarker.h"

#include "engine/core/Reflection.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/ProgressKeys.h"

namespace revline {

void TuningChoiceMarker::Update() {
    const int car = prefs().getInt(keys::str(keys::CarSelected), 0);
    int chosen = prefs().getInt(keys::forCarIndex(car, Suffix), 0);
    // As the tuning components do: a stored choice outside the row shows the first.
    if (chosen < 0 || chosen >= static_cast<int>(Marks.size())) chosen = 0;
    for (size_t i = 0; i < Marks.size(); ++i) {
        if (!Marks[i]) continue;
        const bool on = static_cast<int>(i) == chosen;
        // Only a mark whose state differs is switched, so a frame without a change makes no
        // setActive call.
        if (Marks[i]->activeSelf() != on) Marks[i]->setActive(on);
    }
}

}  // namespace revline

using revline::TuningChoiceMarker;
REVLINE_COMPONENT(TuningChoiceMarker, field(&TuningChoiceMarker::Marks, "Marks"),
                  field(&TuningChoiceMarker::Suffix, "Suffix"))
