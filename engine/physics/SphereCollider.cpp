/*
 * Turns a radius and an object's scale into a sphere shape, and reports the unscaled radius as its
 * shape field.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/core/Reflection.h"

namespace revline {

physics::ShapeDesc SphereCollider::shapeAt(const Vec3& scale) const {
    // Mirrored axes count by size and the largest wins: radius 0.5 at scale (1, -3, 2) gives 1.5.
    const Vec3 s = glm::abs(scale);
    return physics::ShapeDesc::sphere(radius_ * std::max({s.x, s.y, s.z}));
}

void SphereCollider::setRadius(float r) { setShapeInput(radius_, r); }

bool SphereCollider::shapeFields(ShapeFields& out) const {
    out = {radius_, 0, 0};
    return true;
}

}  // namespace revline

using revline::SphereCollider;
REVLINE_COMPONENT(SphereCollider, base<SphereCollider>("Collider"),
                  prop<SphereCollider>("radius", &SphereCollider::radius, &SphereCollider::setRadius))
