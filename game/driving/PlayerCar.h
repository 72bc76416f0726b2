#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace revline {

class Engine;
class GameObject;
class Transform;

// Fills an empty target with the transform of the car tagged "Player"; true once there is one.
// The followers call it every frame while their target is empty, so it costs nothing once bound.
bool bindPlayerCar(Engine& engine, Ref<Transform>& target);

// Puts a car at a pose for a standing start: stopped, first gear, springs at rest, no wheel spin.
void placeCar(Engine& engine, GameObject& car, const Vec3& position, const Quat& rotation);

}  // namespace revline
