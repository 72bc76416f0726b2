#pragma once

#include "engine/physics/Collider.h"

namespace revline {

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};
    physics::ShapeDesc shapeAt(const Vec3& scale) const override;
    bool shapeFields(ShapeFields& out) const override;
};

}  // namespace revline
