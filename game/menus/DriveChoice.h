#pragma once
// The customisation garage's way to drive. Its level panel lists the maps: a map not yet bought
// is greyed and says so, and while the car on show is locked nothing can be chosen and a note says
// why. Its mode panel drives the chosen map with the car on show: free roam, a time trial from the
// start gate, or a race where the map has a circuit. Multiplayer opens the two players' set-up on
// the chosen map.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"
#include "game/core/DriveRequest.h"

namespace revline {

class CarSelect;
class TwoPlayerSetup;

class DriveChoice : public Component {
public:
    struct Level {
        std::string scene;  // a map of the map catalogue
        std::string caption;  // what its button reads while open
        Ref<Button> button;
        Ref<Text> label;
    };

    std::vector<Level> Levels;
    Ref<CarSelect> Cars;
    Ref<Text> CarNote;  // why no map can be chosen (empty while the car is open)
    Ref<Text> ModeTitle;  // the chosen map, on the mode panel
    Ref<Button> FreeRoamButton;
    Ref<Button> TimeTrialButton;
    Ref<Button> RaceButton;
    Ref<TwoPlayerSetup> TwoPlayers;
    std::string chosenLevel;

    void ChooseLevel(const std::string& scene);
    void FreeRoam();
    void TimeTrial();
    void Race();
    void Multiplayer();

    void LateUpdate() override;

    // Whether the car on show may be driven, and whether a map is open (always, or bought).
    bool carOpen() const;
    bool mapOpen(const std::string& scene) const;

private:
    void drive(DriveMode mode);
    bool hasRace(const std::string& scene) const;
    std::string carTitle() const;
};

}  // namespace revline
