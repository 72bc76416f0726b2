#pragma once
// What a menu asks of the next driving scene: which map, and how to drive it. Kept per engine
// (Engine::shared), in memory only; the map's DriveStart takes it once, so a map loaded any other
// way is free roam as ever.
#include <string>

namespace revline {

enum class DriveMode { FreeRoam, TimeTrial, Race };

struct DriveRequest {
    std::string scene;  // empty: nothing asked
    DriveMode mode = DriveMode::FreeRoam;
    bool championship = false;  // a race that is the championship's next round
    int players = 1;
    int player2Car = -1;  // index in the car list "CarSelected" counts in; -1: player 1's car
};

}  // namespace revline
