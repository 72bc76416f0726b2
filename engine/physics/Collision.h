#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace revline {

class Collider;
class Rigidbody;
class GameObject;

struct ContactPoint {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};  // points from the other collider toward this one
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What a component is told about a touch between two solid colliders. Valid for the call only.
struct Collision {
    std::vector<ContactPoint> contacts;  // empty on exit
    Vec3 relativeVelocity{0, 0, 0};  // the other's velocity minus ours, as they met
    Collider* collider = nullptr;  // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, if it moves
    Collider* thisCollider = nullptr;

    GameObject* gameObject() const;  // the other collider's object
    int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace revline
