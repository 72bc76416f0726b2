#pragma once

#include <memory>
#include <string>
#include <unordered_map>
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

// Bullet's collision data, one for every body built from the same description (and for the same
// use): a map's hundreds of identical props share one, read only, as Bullet allows.
class ShapeCache {
public:
    std::shared_ptr<const BulletShape> get(const ShapeDesc& desc, bool dynamic);

private:
    std::unordered_map<std::string, std::weak_ptr<const BulletShape>> shapes_;
    std::size_t added_ = 0;  // since the last sweep of the ones no body uses any more
};

}  // namespace revline::physics::detail
