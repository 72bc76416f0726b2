/*
 * Gates and starts a drive with the car on show. ChooseLevel records the map, and LateUpdate works
 * out afresh each frame which buttons can be pressed, so an unlocked car or map shows without any
 * notification. The three mode methods meet in drive, which repeats the checks, stores the car's
 * name and the shared DriveRequest, and asks for the scene.
 */
#include "game/menus/DriveChoice.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/MapCatalogue.h"
#include "game/core/ProgressKeys.h"
#include "game/core/WidgetEdits.h"
#include "game/garage/CarSelect.h"
#include "game/garage/CarsStatus.h"
#include "game/menus/TwoPlayerSetup.h"

namespace revline {

// A missing selector, no car on show or a car without a CarsStatus all count as closed. An ad
// unlock opens a car even while isLocked is still set.
bool DriveChoice::carOpen() const {
    const GameObject* car = Cars ? Cars->carOnShow() : nullptr;
    const auto* status = car ? car->getComponent<CarsStatus>() : nullptr;
    return status && (!status->isLocked || status->isUnlockedByAd);
}

bool DriveChoice::mapOpen(const std::string& scene) const {
    // A scene the catalogue does not list counts as shut, so it can never be driven from here.
    const MapRecord* map = MapCatalogue::of(engine()).find(scene);
    if (!map) return false;
    // Only a bought map's 1 opens it; any other stored value keeps it shut.
    return map->lockKey.empty() || prefs().getInt(map->lockKey, 0) == 1;
}

bool DriveChoice::hasRace(const std::string& scene) const {
    const MapRecord* map = MapCatalogue::of(engine()).find(scene);
    return map && !map->circuit.empty();
}

std::string DriveChoice::carTitle() const {
    const GameObject* car = Cars ? Cars->carOnShow() : nullptr;
    if (!car || !Cars) return "This car";
    return Cars->carList[static_cast<size_t>(Cars->shown())].name;
}

void DriveChoice::ChooseLevel(const std::string& scene) {
    chosenLevel = scene;
    const MapRecord* map = MapCatalogue::of(engine()).find(scene);
    // An unlisted scene is still recorded and shows its raw name as the title, but mapOpen keeps
    // its mode buttons disabled.
    setText(ModeTitle, map ? map->title : scene);
}

void DriveChoice::LateUpdate() {
    const bool car = carOpen();
    setText(CarNote, car ? "" : carTitle() + " is locked: unlock it in the garage first.");
    for (const Level& level : Levels) {
        const bool open = mapOpen(level.scene);
        // The button needs both car and map, while the label speaks of the map alone: with a
        // locked car, an open map keeps its plain caption but cannot be pressed, and CarNote gives
        // the reason.
        setInteractable(level.button, car && open);
        setText(level.label, open ? level.caption : level.caption + "  (LOCKED)");
    }
    const bool ready = car && mapOpen(chosenLevel);
    setInteractable(FreeRoamButton, ready);
    setInteractable(TimeTrialButton, ready);
    setInteractable(RaceButton, ready && hasRace(chosenLevel));
}

void DriveChoice::drive(DriveMode mode) {
    // Checked again here: the buttons are only the first guard.
    if (!carOpen() || !mapOpen(chosenLevel)) return;
    if (mode == DriveMode::Race && !hasRace(chosenLevel)) return;
    if (const GameObject* car = Cars ? Cars->carOnShow() : nullptr)
        prefs().setString(keys::str(keys::CurrentCar), car->name);
    // Filled in before the load is requested, so the map and mode are in place by the time the new
    // scene starts.
    engine().shared<DriveRequest>() = DriveRequest{chosenLevel, mode};
    engine().requestSceneLoad(chosenLevel);
}

void DriveChoice::FreeRoam() { drive(DriveMode::FreeRoam); }
void DriveChoice::TimeTrial() { drive(DriveMode::TimeTrial); }
void DriveChoice::Race() { drive(DriveMode::Race); }

// Does not go through drive: the set-up gets the chosen map, and neither CurrentCar nor the
// DriveRequest is written here.
void DriveChoice::Multiplayer() {
    if (TwoPlayerSetup* setup = TwoPlayers.get()) setup->OpenOn(chosenLevel);
}

}  // namespace revline

using revline::DriveChoice;
REVLINE_RECORD(DriveChoice::Level, field(&DriveChoice::Level::scene, "scene"),
               field(&DriveChoice::Level::caption, "caption"), field(&DriveChoice::Level::button, "button"),
               field(&DriveChoice::Level::label, "label"))
REVLINE_COMPONENT(DriveChoice, field(&DriveChoice::Levels, "Levels"), field(&DriveChoice::Cars, "Cars"),
                  field(&DriveChoice::CarNote, "CarNote"), field(&DriveChoice::ModeTitle, "ModeTitle"),
                  field(&DriveChoice::FreeRoamButton, "FreeRoamButton"),
                  field(&DriveChoice::TimeTrialButton, "TimeTrialButton"),
                  field(&DriveChoice::RaceButton, "RaceButton"), field(&DriveChoice::TwoPlayers, "TwoPlayers"),
                  field(&DriveChoice::chosenLevel, "chosenLevel"), op("ChooseLevel", &DriveChoice::ChooseLevel),
                  op("FreeRoam", &DriveChoice::FreeRoam), op("TimeTrial", &DriveChoice::TimeTrial),
                  op("Race", &DriveChoice::Race), op("Multiplayer", &DriveChoice::Multiplayer))
