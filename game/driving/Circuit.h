#pragma once
// A driving map's circuit, as scene data the map generator writes: the stations of its centre
// line (width, racing line, target speed) from the start and finish line round the lap, the grip
// the speeds were worked out for, and the starting grid behind the line. Rivals follow it, the
// race director counts laps on it, the HUD draws it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/driving/CircuitPath.h"

namespace revline {

class Engine;

class Circuit : public Component {
public:
    struct Slot {
        Vec3 position{0, 0, 0};
        Quat rotation{1, 0, 0, 0};
    };

    std::vector<CircuitPoint> points;
    // The tyre grip (a car's friction) the target speeds hold for; a car with more goes faster.
    float grip = 1.6f;
    // The grid: slot 0 (pole) this far behind the line, each next one `gridSpacing` further back
    // on the other side of the centre, `gridSide` out from it.
    float gridFront = 8;
    float gridSpacing = 6;
    float gridSide = 2.5f;
    float gridLift = 0.3f;  // above the track, so the car settles onto its wheels

    // The path of `points`, made on first use.
    const CircuitPath& path();
    Slot gridSlot(int index);

    // The scene's circuit, if it has one.
    static Circuit* find(Engine& engine);

private:
    CircuitPath path_;
    bool built_ = false;
};

}  // namespace revline
