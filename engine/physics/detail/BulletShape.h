/*
 * Ties a tree of Bullet shapes to the storage behind it: the constructor fills the vectors through
 * build and own, and root hands out a pointer that is valid only while the shapes' owner lives.
 */
#pragma once

#include <memory>
#include <vector>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsShape.h"

namespace revline::physics::detail {

// Bullet's collision data for one ShapeDesc, with everything it points into kept alive.
class BulletShape {
public:
    BulletShape() = default;
    BulletShape(const ShapeDesc& desc, bool dynamic);
    BulletShape(BulletShape&&) noexcept = default;
    // Assigning frees the shapes held before, so no collision object may still use them.
    BulletShape& operator=(BulletShape&&) noexcept = default;

    btCollisionShape* root() const { return root_; }

private:
    btCollisionShape* build(const ShapeDesc& desc, bool dynamic);
    template <class T, class... Args>
    T* own(Args&&... args);

    btCollisionShape* root_ = nullptr;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btTriangleIndexVertexArray>> meshes_;
    std::vector<std::shared_ptr<const TriangleMeshData>> meshData_;
    std::vector<std::shared_ptr<const HeightFieldData>> heightData_;
};

}  // namespace revline::physics::detail
