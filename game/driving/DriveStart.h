#pragma once
// On a driving map: starts the mode a menu asked for (DriveRequest) once the car is there. A time
// trial puts the car at the start of the lap; a race puts it on the grid, set up by the map's
// RaceMode (laps, a championship round). A request for another map, or none, leaves the drive as
// free roam.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/DriveRequest.h"

namespace revline {

class LapTimer;
class RaceDirector;

class DriveStart : public Component {
public:
    Ref<LapTimer> timeTrial;
    Ref<RaceDirector> race;

    void Start() override;

private:
    Coroutine begin(DriveRequest asked);
};

}  // namespace revline
