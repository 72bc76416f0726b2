/*
 * Builds Bullet shapes from descriptions and shares them between equal requests. A BulletShape
 * runs build() once, recursing through compounds, and stores every part through own(), along with
 * the mesh and height data that Bullet reads in place. ShapeCache turns a description into a byte
 * key and returns the live shape for it or builds one. It holds weak pointers only, so a shape
 * lives as long as its users keep it.
 */
#include "engine/physics/detail/BulletShape.h"

#include <algorithm>

#include "engine/physics/detail/BulletConvert.h"

namespace revline::physics::detail {

BulletShape::BulletShape(const ShapeDesc& desc, bool dynamic) { root_ = build(desc, dynamic); }

// Bullet compounds do not delete their children, so each part is owned here. The raw pointer
// survives growth of the vector, which moves the unique_ptr and not the shape.
template <class T, class... Args>
T* BulletShape::own(Args&&... args) {
    auto shape = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = shape.get();
    shapes_.push_back(std::move(shape));
    return raw;
}

btCollisionShape* BulletShape::build(const ShapeDesc& desc, bool dynamic) {
    switch (desc.kind) {
    case ShapeDesc::Kind::Box: return own<btBoxShape>(toBt(glm::max(desc.halfExtents, glm::vec3(0.001f))));
    case ShapeDesc::Kind::Sphere: return own<btSphereShape>(std::max(desc.radius, 0.001f));
    case ShapeDesc::Kind::Capsule: {
        const float r = std::max(desc.radius, 0.001f);
        // Bullet wants the distance between the cap centres: height 2 with radius 0.5 passes 1. A
        // height below two radii gives 0, which is a sphere.
        return own<btCapsuleShape>(r, std::max(desc.height - 2.0f * r, 0.0f));
    }
    case ShapeDesc::Kind::TriangleMesh: {
        const auto& mesh = desc.mesh;
        const bool usable = mesh && mesh->vertices.size() >= 3 && mesh->indices.size() >= 3;
        if (!usable) return own<btSphereShape>(0.001f);
        // Bullet's BVH triangle mesh is meant for bodies that do not move, so dynamic ones get a
        // convex hull, which fills in any hollows. The hull copies its points.
        if (dynamic) {
            auto* hull =
                own<btConvexHullShape>(&mesh->vertices[0].x, int(mesh->vertices.size()), int(sizeof(glm::vec3)));
            hull->optimizeConvexHull();
            return hull;
        }
        static_assert(sizeof(glm::vec3) == 3 * sizeof(btScalar), "vertices are read in place");
        // The index array below points into the mesh's own buffers, so the mesh must be held as
        // long as the shape.
        meshData_.push_back(mesh);
        auto array = std::make_unique<btTriangleIndexVertexArray>(
            int(mesh->indices.size() / 3), reinterpret_cast<int*>(const_cast<std::uint32_t*>(mesh->indices.data())),
            int(3 * sizeof(std::uint32_t)), int(mesh->vertices.size()), const_cast<btScalar*>(&mesh->vertices[0].x),
            int(sizeof(glm::vec3)));
        auto* shape = own<btBvhTriangleMeshShape>(array.get(), true);
        meshes_.push_back(std::move(array));
        return shape;
    }
    case ShapeDesc::Kind::HeightField: {
        const auto& field = desc.heightField;
        if (!field || field->columns < 2 || field->rows < 2 ||
            field->heights.size() < std::size_t(field->columns) * std::size_t(field->rows))
            return own<btEmptyShape>();
        heightData_.push_back(field);
        const auto [lo, hi] = std::minmax_element(field->heights.begin(), field->heights.end());
        const float minH = *lo;
        // A flat field would have no vertical extent, so the top is kept at least 0.001 above the
        // bottom.
        const float maxH = std::max(*hi, minH + 0.001f);
        // The 1 selects Y as up. The false leaves cell diagonals unflipped, matching the split in
        // TerrainCollider::heightAt; changing it would part the two surfaces.
        auto* terrain =
            own<btHeightfieldTerrainShape>(field->columns, field->rows, field->heights.data(), minH, maxH, 1, false);
        terrain->setLocalScaling(btVector3(field->cellSize.x, 1.0f, field->cellSize.y));
        // Bullet centres the grid on its bounds; ours starts at the local origin.
        auto* wrapper = own<btCompoundShape>(false, 1);
        // With 33 columns of 3.125 the shift is 50 along X, and heights from 0 to 10 shift it up
        // by 5.
        const btVector3 offset(0.5f * float(field->columns - 1) * field->cellSize.x, 0.5f * (minH + maxH),
                               0.5f * float(field->rows - 1) * field->cellSize.y);
        wrapper->addChildShape(btTransform(btQuaternion::getIdentity(), offset), terrain);
        return wrapper;
    }
    case ShapeDesc::Kind::Compound: {
        auto* compound = own<btCompoundShape>(true, int(desc.children.size()));
        for (const ChildShape& child : desc.children)
            compound->addChildShape(toBt(child.position, child.rotation), build(child.shape, dynamic));
        return compound;
    }
    }
    return own<btEmptyShape>();
}

namespace {

template <class T>
void put(std::string& key, const T& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Every number the shape is built from, bit for bit: equal keys build equal shapes.
void describe(std::string& key, const ShapeDesc& desc) {
    put(key, desc.kind);
    put(key, desc.halfExtents);
    put(key, desc.radius);
    put(key, desc.height);
    // Meshes and height fields are told apart by address, not content, so two equal copies build
    // two shapes.
    put(key, desc.mesh.get());
    put(key, desc.heightField.get());
    // The count goes ahead of the children so that nested and flat compounds with the same parts
    // get different keys.
    put(key, desc.children.size());
    for (const ChildShape& child : desc.children) {
        put(key, child.position);
        put(key, child.rotation);
        describe(key, child.shape);
    }
}

}  // namespace

std::shared_ptr<const BulletShape> ShapeCache::get(const ShapeDesc& desc, bool dynamic) {
    std::string key;
    key.reserve(192);  // a collider's shape in its compound, grown once rather than field by field
    // The flag belongs in the key because the same mesh builds a hull or a triangle mesh depending
    // on it.
    key.push_back(dynamic ? 'd' : 's');
    describe(key, desc);
    std::weak_ptr<const BulletShape>& entry = shapes_[key];
    // A new key and an expired shape both fail to lock, so both go on to build.
    if (auto shape = entry.lock()) return shape;
    auto shape = std::make_shared<const BulletShape>(desc, dynamic);
    entry = shape;
    // Forget shapes nobody uses once as many were added as there are: the map stays near the
    // number in use, for a constant share of the work.
    if (++added_ > shapes_.size()) {
        std::erase_if(shapes_, [](const auto& e) { return e.second.expired(); });
        added_ = 0;
    }
    return shape;
}

}  // namespace revline::physics::detail
