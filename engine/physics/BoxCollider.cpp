#include "engine/physics/BoxCollider.h"

#include "engine/core/Reflection.h"

namespace revline {

physics::ShapeDesc BoxCollider::shapeAt(const Vec3& scale) const {
    return physics::ShapeDesc::boxSize(glm::abs(size * scale));
}

bool BoxCollider::shapeFields(ShapeFields& out) const {
    out = {size.x, size.y, size.z};
    return true;
}

}  // namespace revline

using revline::BoxCollider;
REVLINE_COMPONENT(BoxCollider, base<BoxCollider>("Collider"), field(&BoxCollider::size, "size"))
