#pragma once

#include <functional>

#include <btBulletDynamicsCommon.h>

namespace revline::physics::detail {

// Closest ray hit in a collision world. Boxes and spheres (also inside compounds) are solved
// exactly: Bullet's general convex ray test drifts by centimetres on large boxes, which is
// enough to drop a wheel through a wide ground slab. Other shapes use Bullet's own test.
// A ray that starts inside a box or sphere does not hit it.
struct RayResult {
    const btCollisionObject* object = nullptr;
    btScalar fraction = 1.0f;
    btVector3 normal{0, 0, 0};
    bool hit() const { return object != nullptr; }
};

using RayFilter = std::function<bool(const btCollisionObject&)>;

RayResult castRay(btCollisionWorld& world, const btVector3& from, const btVector3& to, const RayFilter& filter);

}  // namespace revline::physics::detail
