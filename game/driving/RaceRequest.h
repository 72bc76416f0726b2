#pragma once
// What the map choice asked a map to do when it loads: start a race (a single one, or the next
// round of the championship). Kept per engine between the scene loads (engine.shared), and taken
// by the map's RaceMode as it starts, so a later visit to the map is a drive again.
#include <string>

namespace revline {

struct RaceRequest {
    std::string scene;  // the map that is to race; empty: none asked
    bool championship = false;
};

}  // namespace revline
