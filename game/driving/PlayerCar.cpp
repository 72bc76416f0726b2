#include "game/driving/PlayerCar.h"

#include "engine/core/Engine.h"

namespace revline {

bool bindPlayerCar(Engine& engine, Ref<Transform>& target) {
    if (target) return true;
    if (GameObject* car = engine.findWithTag("Player")) target.reset(&car->transform());
    return static_cast<bool>(target);
}

}  // namespace revline
