/*
 * Finds a player's car by tag or by name, depending on the number of seats, and links followers or
 * a starting pose to it.
 */
#include "game/driving/PlayerCar.h"

#include "engine/core/Engine.h"
#include "engine/input/PlayerSeat.h"
#include "engine/input/Seat.h"
#include "platform/vehicles/VehicleController.h"

namespace revline {

std::string playerCarName(std::size_t player) { return "Player" + std::to_string(player + 1) + "Car"; }

GameObject* playerCar(Engine& engine, std::size_t player) {
    // With fewer than two seats only player 0 has a car.
    if (engine.shared<Seats>().count() < 2) return player == 0 ? engine.findWithTag("Player") : nullptr;
    GameObject* car = engine.find(playerCarName(player));
    // The name alone is not enough: the object must carry the tag too.
    return car && car->tag() == "Player" ? car : nullptr;
}

bool bindPlayerCar(const Component& follower, Ref<Transform>& target) {
    if (target) return true;
    if (GameObject* car = playerCar(follower.engine(), PlayerSeat::of(follower.gameObject())))
        target.reset(&car->transform());
    return static_cast<bool>(target);
}

void placeCar(Engine& engine, GameObject& car, const Vec3& position, const Quat& rotation) {
    // The object moves first, then its vehicle, if any, is reset to the same pose.
    engine.teleport(car, position, rotation);
    if (auto* controller = car.getComponent<VehicleController>())
        if (auto* vehicle = controller->vehicle()) vehicle->reset(position, rotation);
}

}  // namespace revline
