/*
 * Builds shape descriptions by value: each factory sets the kind and the fields that kind uses,
 * leaving the rest at their defaults. Negative sizes become zero, while meshes, height fields and
 * children are taken as given.
 */
#include "engine/physics/PhysicsShape.h"

#include <algorithm>

namespace revline::physics {

ShapeDesc ShapeDesc::box(glm::vec3 halfExtents) {
    ShapeDesc s;
    s.kind = Kind::Box;
    s.halfExtents = glm::max(halfExtents, glm::vec3(0.0f));
    return s;
}

ShapeDesc ShapeDesc::boxSize(glm::vec3 size) { return box(size * 0.5f); }

ShapeDesc ShapeDesc::sphere(float radius) {
    ShapeDesc s;
    s.kind = Kind::Sphere;
    s.radius = std::max(radius, 0.0f);
    return s;
}

ShapeDesc ShapeDesc::capsule(float radius, float height) {
    ShapeDesc s;
    s.kind = Kind::Capsule;
    s.radius = std::max(radius, 0.0f);
    // Never less than the diameter, as both caps must fit: capsule(0.5, 0.6) gets height 1.0, a
    // ball.
    s.height = std::max(height, 2.0f * s.radius);
    return s;
}

ShapeDesc ShapeDesc::triangleMesh(std::shared_ptr<const TriangleMeshData> mesh) {
    ShapeDesc s;
    s.kind = Kind::TriangleMesh;
    s.mesh = std::move(mesh);
    return s;
}

ShapeDesc ShapeDesc::heightFieldShape(std::shared_ptr<const HeightFieldData> field) {
    ShapeDesc s;
    s.kind = Kind::HeightField;
    s.heightField = std::move(field);
    return s;
}

ShapeDesc ShapeDesc::compound(std::vector<ChildShape> children) {
    ShapeDesc s;
    s.kind = Kind::Compound;
    s.children = std::move(children);
    return s;
}

// One height field at any depth of nested compounds makes the whole concave. A triangle mesh
// answers false, and so does an empty compound.
bool ShapeDesc::isConcave() const {
    if (kind == Kind::HeightField) return true;
    if (kind == Kind::Compound)
        return std::any_of(children.begin(), children.end(), [](const ChildShape& c) { return c.shape.isConcave(); });
    return false;
}

}  // namespace revline::physics
