#pragma once

#include <memory>
#include <string>

#include "engine/physics/Collider.h"

namespace revline {

// Takes its shape from the object's MeshFilter (or `mesh` when set). Built-in meshes only; any
// other mesh falls back to a unit box, with one warning.
class MeshCollider : public Collider {
public:
    const std::string& mesh() const { return mesh_; }  // empty: the MeshFilter's
    void setMesh(const std::string& name);
    bool convex() const { return convex_; }
    void setConvex(bool on);

    physics::ShapeDesc shapeAt(const Vec3& scale) const override;
    std::string meshName() const;

private:
    std::string mesh_;
    bool convex_ = false;
    // Same name and scale give the same shape data, so the body is not rebuilt every step.
    mutable std::string cachedName_;
    mutable Vec3 cachedScale_{0, 0, 0};
    mutable bool cachedDynamic_ = false;
    mutable std::shared_ptr<physics::ShapeDesc> cached_;
    mutable bool warned_ = false;
};

}  // namespace revline
