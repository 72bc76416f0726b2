/*
 * A collider shaped as a box, one unit along each axis by default and stretched by the object's
 * scale.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace revline {

class BoxCollider : public Collider {
public:
    const Vec3& size() const { return size_; }
    void setSize(const Vec3& s);
    physics::ShapeDesc shapeAt(const Vec3& scale) const override;
    bool shapeFields(ShapeFields& out) const override;

private:
    Vec3 size_{1, 1, 1};
};

}  // namespace revline
