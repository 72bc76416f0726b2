#pragma once

#include "engine/physics/Collider.h"

namespace revline {

// Upright along the object's Y axis; height includes both caps.
class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    physics::ShapeDesc shapeAt(const Vec3& scale) const override;
    bool shapeFields(ShapeFields& out) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace revline
