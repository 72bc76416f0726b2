#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/core/Reflection.h"

namespace revline {

physics::ShapeDesc CapsuleCollider::shapeAt(const Vec3& scale) const {
    const Vec3 s = glm::abs(scale);
    // A round section has one radius, so the larger sideways scale wins: radius 0.5 at scale (2,
    // 1, 3) gives 1.5.
    return physics::ShapeDesc::capsule(radius_ * std::max(s.x, s.z), height_ * s.y);
}

void CapsuleCollider::setRadius(float r) { setShapeInput(radius_, r); }

void CapsuleCollider::setHeight(float h) { setShapeInput(height_, h); }

bool CapsuleCollider::shapeFields(ShapeFields& out) const {
    out = {radius_, height_, 0};
    return true;
}

}  // namespace revline

using revline::CapsuleCollider;
REVLINE_COMPONENT(CapsuleCollider, base<CapsuleCollider>("Collider"),
                  prop<CapsuleCollider>("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius),
                  prop<CapsuleCollider>("height", &CapsuleCollider::height, &CapsuleCollider::setHeight))
