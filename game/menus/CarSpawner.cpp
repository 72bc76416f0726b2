#include "game/menus/CarSpawner.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/ProgressKeys.h"

namespace revline {

std::string CarSpawner::objectName(const Template& t) {
    if (t.data.is_object()) {
        auto it = t.data.find("name");
        if (it != t.data.end() && it->is_string()) return it->get<std::string>();
    }
    return t.name;
}

void CarSpawner::Start() {
    CarNameToSpawn = prefs().getString(keys::str(keys::CurrentCar), "");
    // An unset spawn point falls back to the spawner's own place rather than failing the drive.
    const Vec3 position = spawnPoint ? spawnPoint->position() : transform().position();
    log().info("Pos To be sPAWNED" + vectorText(position));
    log().info(CarNameToSpawn + "Should be Spawned");
    for (const auto& car : Cars) {
        if (!car || objectName(*car) != CarNameToSpawn) continue;
        GameObject* spawned = engine().instantiate(*car, position, Quat(1, 0, 0, 0));
        if (!spawned) return;
        spawned->transform().rotate(Vec3(0, kSpawnYaw, 0), Space::Self);
        engine().teleport(*spawned, position, spawned->transform().rotation());
        spawned->setActive(true);
        return;
    }
}

}  // namespace revline

using revline::CarSpawner;
REVLINE_COMPONENT(CarSpawner, field(&CarSpawner::Cars, "Cars"), field(&CarSpawner::spawnPoint, "SpawnPositionGO"),
                  field(&CarSpawner::CarNameToSpawn, "CarNameToSpawn"))
