#include "game/driving/DriveStart.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "game/driving/LapTimer.h"
#include "game/driving/RaceDirector.h"
#include "game/driving/RaceMode.h"

namespace revline {

void DriveStart::Start() {
    DriveRequest& request = engine().shared<DriveRequest>();
    const DriveRequest asked = request;
    request = DriveRequest{};
    if (asked.scene != engine().activeScene().name || asked.mode == DriveMode::FreeRoam) return;
    startCoroutine(begin(asked));
}

// A frame later: the car is spawned by then, whatever order the components started in.
Coroutine DriveStart::begin(DriveRequest asked) {
    co_await nextFrame();
    if (asked.mode == DriveMode::TimeTrial) {
        // Every player's timer: each puts its own player's car at the start.
        for (LapTimer* t : engine().findObjectsOfType<LapTimer>()) t->RestartLap();
    } else if (asked.mode == DriveMode::Race) {
        if (RaceMode* m = engine().findObjectOfType<RaceMode>()) m->startRace(asked.championship);
        else if (RaceDirector* r = race.get()) r->StartRace();
    }
}

}  // namespace revline

using revline::DriveStart;
REVLINE_COMPONENT(DriveStart, field(&DriveStart::timeTrial, "timeTrial"), field(&DriveStart::race, "race"))
