/*
 * Declares a sphere collider that stores its radius unscaled; scale enters only when a shape is
 * asked for.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace revline {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float r);
    physics::ShapeDesc shapeAt(const Vec3& scale) const override;
    bool shapeFields(ShapeFields& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace revline
