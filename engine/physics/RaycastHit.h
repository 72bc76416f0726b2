/*
 * Plain record of one ray hit; its raw pointers start null and own nothing.
 */
#pragma once

#include "engine/core/Math.h"

namespace revline {

class Collider;
class Rigidbody;

struct RaycastHit {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
};

}  // namespace revline
