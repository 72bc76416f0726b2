#pragma once
#include "engine/core/Component.h"

namespace revline {

// Performance stage of the car being tuned. The garage only marks the stored stage; the driving scene's
// loader applies the stage.
class PerformancesTuning : public Component {
public:
    int CarSelected = 0;

    void SetCarSelected(int car);
    // The stage lists live on the driving cars, so only a negative stage is refused here.
    void SetPerformance(int perf);
};

}  // namespace revline
