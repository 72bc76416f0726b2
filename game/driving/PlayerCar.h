#pragma once
#include "engine/core/Object.h"

namespace revline {

class Engine;
class Transform;

// Fills an empty target with the transform of the car tagged "Player"; true once there is one.
// The followers call it every frame while their target is empty, so it costs nothing once bound.
bool bindPlayerCar(Engine& engine, Ref<Transform>& target);

}  // namespace revline
