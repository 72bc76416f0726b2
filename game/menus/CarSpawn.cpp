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

void CarSpawn::Start() {
    CarToSpawn = prefs().getInt(keys::str(keys::CarSelected), 0);
    if (CarToSpawn < 0 || static_cast<size_t>(CarToSpawn) >= Cars.size() || !Cars[static_cast<size_t>(CarToSpawn)])
        return;
    GameObject* car =
        engine().instantiate(*Cars[static_cast<size_t>(CarToSpawn)], transform().position(), transform().rotation());
    if (!car) return;
    if (auto* hud = engine().findObjectOfType<UIcarController>())
        hud->controller = car->getComponent<StandardCarController>();
    if (auto* minimap = engine().findObjectOfType<MiniMapCamera>()) minimap->target = &car->transform();
}

}  // namespace revline

using revline::CarSpawn;
REVLINE_COMPONENT(CarSpawn, field(&CarSpawn::Cars, "Cars"), field(&CarSpawn::CarToSpawn, "CarToSpawn"))
