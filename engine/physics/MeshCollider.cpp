/*
 * Turns a mesh name and a world scale into a collision shape and keeps the last result. Equal
 * inputs in a row share one mesh pointer, which PhysicsSystem compares by address to tell whether
 * a shape changed.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Reflection.h"
#include "engine/physics/PrimitiveMeshes.h"
#include "engine/physics/Rigidbody.h"

namespace revline {

std::string MeshCollider::meshName() const {
    if (!mesh_.empty()) return mesh_;
    if (auto* filter = gameObject().getComponent<MeshFilter>()) return filter->mesh();
    return "box";
}

void MeshCollider::setMesh(const std::string& name) { setShapeInput(mesh_, name); }

void MeshCollider::setConvex(bool on) { setShapeInput(convex_, on); }

physics::ShapeDesc MeshCollider::shapeAt(const Vec3& scale) const {
    const std::string name = meshName();
    const Rigidbody* body = gameObject().getComponentInParent<Rigidbody>();
    // Part of the cache key: switching the body between kinematic and dynamic can need a different
    // shape under the same name and scale.
    const bool dynamic = convex_ || (body && !body->isKinematic());
    if (cached_ && name == cachedName_ && scale == cachedScale_ && dynamic == cachedDynamic_) return *cached_;
    auto shape = physics::primitiveMeshShape(name, scale, dynamic);
    if (!shape) {
        if (!warned_) {
            warned_ = true;
            log().warning("MeshCollider on " + gameObject().path() + ": no collision shape for mesh \"" + name +
                          "\", using a box");
        }
        // boxSize clamps negatives to zero, so without abs a mirrored scale of (-2, 1, 1) would
        // give a flat box instead of half extents (1, 0.5, 0.5).
        shape = physics::ShapeDesc::boxSize(glm::abs(scale));
    }
    cached_ = std::make_shared<physics::ShapeDesc>(std::move(*shape));
    cachedName_ = name;
    cachedScale_ = scale;
    cachedDynamic_ = dynamic;
    return *cached_;
}

}  // namespace revline

using revline::MeshCollider;
REVLINE_COMPONENT(MeshCollider, base<MeshCollider>("Collider"),
                  prop<MeshCollider>("mesh", &MeshCollider::mesh, &MeshCollider::setMesh),
                  prop<MeshCollider>("convex", &MeshCollider::convex, &MeshCollider::setConvex))
