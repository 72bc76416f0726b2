#pragma once

#include "engine/physics/Collider.h"

namespace revline {

// Upright along the object's Y axis; height includes both caps.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    physics::ShapeDesc shapeAt(const Vec3& scale) const override;
    bool shapeFields(ShapeFields& out) const override;
};

}  // namespace revline
