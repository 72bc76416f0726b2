#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/core/Reflection.h"

namespace revline {

physics::ShapeDesc CapsuleCollider::shapeAt(const Vec3& scale) const {
    const Vec3 s = glm::abs(scale);
    return physics::ShapeDesc::capsule(radius * std::max(s.x, s.z), height * s.y);
}

bool CapsuleCollider::shapeFields(ShapeFields& out) const {
    out = {radius, height, 0};
    return true;
}

}  // namespace revline

using revline::CapsuleCollider;
REVLINE_COMPONENT(CapsuleCollider, base<CapsuleCollider>("Collider"), field(&CapsuleCollider::radius, "radius"),
                  field(&CapsuleCollider::height, "height"))
