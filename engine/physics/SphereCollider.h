#pragma once

#include "engine/physics/Collider.h"

namespace revline {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    physics::ShapeDesc shapeAt(const Vec3& scale) const override;
    bool shapeFields(ShapeFields& out) const override;
};

}  // namespace revline
