#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace revline::physics {

struct ChildShape;

struct TriangleMeshData {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
};

// Heights on a regular grid in the shape's local frame: column c, row r sits at
// (c * cellSize.x, heights[r * columns + c], r * cellSize.y). The grid starts at the local origin.
struct HeightFieldData {
    int columns = 0;
    int rows = 0;
    glm::vec2 cellSize{1.0f, 1.0f};
    std::vector<float> heights;
};

// A collision shape described by value; the world builds its own collision data from it.
struct ShapeDesc {
    enum class Kind { Box, Sphere, Capsule, TriangleMesh, HeightField, Compound };

    Kind kind = Kind::Box;
    glm::vec3 halfExtents{0.5f};
    float radius = 0.5f;
    float height = 2.0f;  // capsule: total height along local Y, caps included
    std::shared_ptr<const TriangleMeshData> mesh;
    std::shared_ptr<const HeightFieldData> heightField;
    std::vector<ChildShape> children;

    static ShapeDesc box(glm::vec3 halfExtents);
    static ShapeDesc boxSize(glm::vec3 size);
    static ShapeDesc sphere(float radius);
    static ShapeDesc capsule(float radius, float height);
    // Static and kinematic bodies collide with the triangles; a dynamic body uses their convex hull.
    static ShapeDesc triangleMesh(std::shared_ptr<const TriangleMeshData> mesh);
    // Height fields never move on their own: a dynamic body given one is treated as kinematic.
    static ShapeDesc heightFieldShape(std::shared_ptr<const HeightFieldData> field);
    static ShapeDesc compound(std::vector<ChildShape> children);

    bool isConcave() const;
};

struct ChildShape {
    ShapeDesc shape;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace revline::physics
