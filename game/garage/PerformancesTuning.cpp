/*
 * Records which performance stage was picked for the selected car; nothing on a car changes here.
 */
#include "game/garage/PerformancesTuning.h"

#include <string>

#include "engine/core/Reflection.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/ProgressKeys.h"

namespace revline {

void PerformancesTuning::SetCarSelected(int car) {
    if (car < 0) return;
    CarSelected = car;
}

void PerformancesTuning::SetPerformance(int perf) {
    if (perf < 0) return;
    // The key comes from CarSelected at this moment, so SetCarSelected must be called before a
    // stage is stored for another car.
    prefs().setInt(keys::forCarIndex(CarSelected, keys::PerformanceStageSuffix), perf);
}

}  // namespace revline

using revline::PerformancesTuning;
REVLINE_COMPONENT(PerformancesTuning, field(&PerformancesTuning::CarSelected, "CarSelected"),
                  op("SetCarSelected", &PerformancesTuning::SetCarSelected),
                  op("SetPerformance", &PerformancesTuning::SetPerformance))
