#include "engine/physics/BoxCollider.h"

#include "engine/core/Reflection.h"

namespace revline {

physics::ShapeDesc BoxCollider::shapeAt(const Vec3& scale) const {
    // A mirrored object has negative scale; abs keeps the extents from going negative.
    return physics::ShapeDesc::boxSize(glm::abs(size_ * scale));
}

void BoxCollider::setSize(const Vec3& s) { setShapeInput(size_, s); }

bool BoxCollider::shapeFields(ShapeFields& out) const {
    out = {size_.x, size_.y, size_.z};
    return true;
}

}  // namespace revline

using revline::BoxCollider;
REVLINE_COMPONENT(BoxCollider, base<BoxCollider>("Collider"),
                  prop<BoxCollider>("size", &BoxCollider::size, &BoxCollider::setSize))
