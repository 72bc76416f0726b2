#include "game/driving/DriveStart.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "game/driving/LapTimer.h"
#include "game/driving/RaceDirector.h"

namespace revline {

void DriveStart::Start() {
    DriveRequest& request = engine().shared<DriveRequest>();
    const DriveRequest asked = request;
    request = DriveRequest{};
    if (asked.scene != engine().activeScene().name || asked.mode == DriveMode::FreeRoam) return;
    startCoroutine(begin(asked.mode));
}

// A frame later: the car is spawned by then, whatever order the components started in.
Coroutine DriveStart::begin(DriveMode mode) {
    co_await nextFrame();
    if (mode == DriveMode::TimeTrial) {
        if (LapTimer* t = timeTrial.get()) t->RestartLap();
    } else if (mode == DriveMode::Race) {
        if (RaceDirector* r = race.get()) r->StartRace();
    }
}

}  // namespace revline

using revline::DriveStart;
REVLINE_COMPONENT(DriveStart, field(&DriveStart::timeTrial, "timeTrial"), field(&DriveStart::race, "race"))
