#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/core/Reflection.h"

namespace revline {

physics::ShapeDesc SphereCollider::shapeAt(const Vec3& scale) const {
    const Vec3 s = glm::abs(scale);
    return physics::ShapeDesc::sphere(radius * std::max({s.x, s.y, s.z}));
}

bool SphereCollider::shapeFields(ShapeFields& out) const {
    out = {radius, 0, 0};
    return true;
}

}  // namespace revline

using revline::SphereCollider;
REVLINE_COMPONENT(SphereCollider, base<SphereCollider>("Collider"), field(&SphereCollider::radius, "radius"))
