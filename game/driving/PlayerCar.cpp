/*
 * Finds the player's car for the components that follow it, and moves a car to a new pose.
 */
#include "game/driving/PlayerCar.h"

#include "engine/core/Engine.h"
#include "platform/vehicles/VehicleController.h"

namespace revline {

bool bindPlayerCar(Engine& engine, Ref<Transform>& target) {
    if (target) return true;
    if (GameObject* car = engine.findWithTag("Player")) target.reset(&car->transform());
    return static_cast<bool>(target);
}

// The vehicle is reset to the same pose after the teleport; a car without a controller or vehicle
// is only teleported.
void placeCar(Engine& engine, GameObject& car, const Vec3& position, const Quat& rotation) {
    engine.teleport(car, position, rotation);
    if (auto* controller = car.getComponent<VehicleController>())
        if (auto* vehicle = controller->vehicle()) vehicle->reset(position, rotation);
}

}  // namespace revline
