#pragma once
#include <cstddef>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace revline {

class Component;
class Engine;
class GameObject;
class Transform;

// The car a player drives: with one player the car tagged "Player", with two "Player1Car" and
// "Player2Car" (player is 0-based here). None while it is not there.
GameObject* playerCar(Engine& engine, std::size_t player);
// The object name of a player's car in a two-player drive.
std::string playerCarName(std::size_t player);
// Fills an empty target with the transform of the car of the player `follower` belongs to (its
// PlayerSeat); true once there is one. The followers call it every frame while their target is
// empty, so it costs nothing once bound.
bool bindPlayerCar(const Component& follower, Ref<Transform>& target);

// Puts a car at a pose for a standing start: stopped, first gear, springs at rest, no wheel spin.
void placeCar(Engine& engine, GameObject& car, const Vec3& position, const Quat& rotation);

}  // namespace revline
