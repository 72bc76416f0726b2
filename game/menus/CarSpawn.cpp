/*
 * Creates the chosen car at this object's position and rotation, then connects the HUD and minimap
 * to it if they exist. The lock check may swap the choice for another car, but the stored choice
 * is not rewritten.
 */
#include "game/menus/CarSpawn.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/ProgressKeys.h"
#include "game/driving/MiniMapCamera.h"
#include "game/driving/UIcarController.h"
#include "platform/vehicles/StandardCarController.h"

namespace revline {

bool CarSpawn::open(int index) const {
    // An index without a lock entry counts as open.
    if (index < 0 || static_cast<size_t>(index) >= LockKeys.size()) return true;
    const std::string& key = LockKeys[static_cast<size_t>(index)];
    // A key missing from the store reads as 1, which means locked.
    return key.empty() || prefs().getInt(key, 1) == 0;
}

void CarSpawn::Start() {
    CarToSpawn = prefs().getInt(keys::str(keys::CarSelected), 0);
    // A bad index or an empty slot spawns nothing; the search below is for locked cars only.
    if (CarToSpawn < 0 || static_cast<size_t>(CarToSpawn) >= Cars.size() || !Cars[static_cast<size_t>(CarToSpawn)])
        return;
    if (!open(CarToSpawn)) {
        const int asked = CarToSpawn;
        // CarToSpawn is itself the loop counter, so it ends on the replacement, or on Cars.size()
        // when no car is open.
        for (CarToSpawn = 0; static_cast<size_t>(CarToSpawn) < Cars.size(); ++CarToSpawn)
            if (Cars[static_cast<size_t>(CarToSpawn)] && open(CarToSpawn)) break;
        if (static_cast<size_t>(CarToSpawn) >= Cars.size()) return;
        log().info("Car " + std::to_string(asked) + " is locked: car " + std::to_string(CarToSpawn) +
                   " drives instead");
    }
    GameObject* car =
        engine().instantiate(*Cars[static_cast<size_t>(CarToSpawn)], transform().position(), transform().rotation());
    if (!car) return;
    if (auto* hud = engine().findObjectOfType<UIcarController>())
        hud->controller = car->getComponent<StandardCarController>();
    if (auto* minimap = engine().findObjectOfType<MiniMapCamera>()) minimap->target = &car->transform();
}

}  // namespace revline

using revline::CarSpawn;
REVLINE_COMPONENT(CarSpawn, field(&CarSpawn::Cars, "Cars"), field(&CarSpawn::CarToSpawn, "CarToSpawn"),
                  field(&CarSpawn::LockKeys, "LockKeys"))
