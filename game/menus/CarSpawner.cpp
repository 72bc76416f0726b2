/*
 * Spawns one car, or one per seated player, by matching object names against the Cars list. Awake
 * settles the seats and player 2's car from the drive request, and Start depends on both when it
 * counts players and picks names. Cars are placed by spawn and switched on by Start only after
 * their setup.
 */
#include "game/menus/CarSpawner.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/input/PlayerSeat.h"
#include "engine/input/Seat.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/DriveRequest.h"
#include "game/core/ProgressKeys.h"
#include "game/driving/CarModel.h"
#include "game/driving/PlayerCar.h"

namespace revline {

// A string under "name" in the template's data wins; the template's own name is the fallback.
std::string CarSpawner::objectName(const Template& t) {
    if (t.data.is_object()) {
        auto it = t.data.find("name");
        if (it != t.data.end() && it->is_string()) return it->get<std::string>();
    }
    return t.name;
}

GameObject* CarSpawner::spawn(const std::string& name, const Vec3& at, float aside) {
    log().info("Pos To be sPAWNED" + vectorText(at));
    log().info(name + "Should be Spawned");
    for (const auto& car : Cars) {
        // The first template with a matching name is used; without a match the result is null.
        if (!car || objectName(*car) != name) continue;
        GameObject* spawned = engine().instantiate(*car, at, Quat(1, 0, 0, 0));
        if (!spawned) return nullptr;
        spawned->transform().rotate(Vec3(0, kSpawnYaw, 0), Space::Self);
        const Quat rotation = spawned->transform().rotation();
        // The turn comes first because the sideways offset is measured along the turned car's own
        // x axis.
        engine().teleport(*spawned, at + rotation * Vec3(aside, 0, 0), rotation);
        return spawned;
    }
    return nullptr;
}

// Before any Start: the map's DriveStart takes the request then.
void CarSpawner::Awake() {
    const DriveRequest& asked = engine().shared<DriveRequest>();
    // A request meant for another scene is left alone.
    if (asked.scene != engine().activeScene().name) return;
    Seats& seats = engine().shared<Seats>();
    // Two or more players already seated keep their devices.
    if (asked.players >= 2 && seats.count() < 2)
        seats.seat({SeatDevices::keyboardHalf(KeyboardSide::Left), SeatDevices::keyboardHalf(KeyboardSide::Right)});
    // Kept as a name because spawn looks cars up by name.
    if (asked.player2Car >= 0 && static_cast<std::size_t>(asked.player2Car) < Cars.size() && Cars[asked.player2Car])
        playerTwoCar_ = objectName(*Cars[asked.player2Car]);
}

void CarSpawner::Start() {
    CarNameToSpawn = prefs().getString(keys::str(keys::CurrentCar), "");
    // An unset spawn point falls back to the spawner's own place rather than failing the drive.
    const Vec3 position = spawnPoint ? spawnPoint->position() : transform().position();
    const std::size_t players = engine().shared<Seats>().count();
    if (players < 2) {
        if (GameObject* car = spawn(CarNameToSpawn, position, 0)) car->setActive(true);
        return;
    }
    // Side by side on the spawn point, player 1 on the left; each car is its player's.
    for (std::size_t i = 0; i < players && i < Seats::kMaxPlayers; ++i) {
        const std::string& chosen = i == 1 && !playerTwoCar_.empty() ? playerTwoCar_ : CarNameToSpawn;
        // Centres the row on the spawn point: for two players the offsets are -2.25 and +2.25.
        const float aside = (static_cast<float>(i) - 0.5f * static_cast<float>(players - 1)) * kPlayerSpacing;
        GameObject* car = spawn(chosen, position, aside);
        // One player's unknown car does not stop the other's from spawning.
        if (!car) continue;
        // The chosen name is saved here because the next line replaces the object's name with the
        // player's.
        car->addComponent<CarModel>()->name = chosen;
        car->name = playerCarName(i);
        car->addComponent<PlayerSeat>()->player = static_cast<int>(i) + 1;
        car->setActive(true);
    }
}

}  // namespace revline

using revline::CarSpawner;
REVLINE_COMPONENT(CarSpawner, field(&CarSpawner::Cars, "Cars"), field(&CarSpawner::spawnPoint, "SpawnPositionGO"),
                  field(&CarSpawner::CarNameToSpawn, "CarNameToSpawn"))
