/*
 * Maps a built-in mesh name and an object's scale to a collision shape. Box, sphere and capsule
 * use analytic shapes, while the cylinder and the fixed plane are built here as triangle meshes
 * wound so their faces point outward, or up for the plane.
 */
#include "engine/physics/PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>

namespace revline::physics {

namespace {

std::shared_ptr<TriangleMeshData> cylinderMesh(float radius, float halfHeight) {
    constexpr int kSegments = 16;
    auto mesh = std::make_shared<TriangleMeshData>();
    for (int i = 0; i < kSegments; ++i) {
        const float a = 2.0f * 3.14159265f * float(i) / float(kSegments);
        const float x = radius * std::cos(a), z = radius * std::sin(a);
        mesh->vertices.push_back({x, -halfHeight, z});
        mesh->vertices.push_back({x, halfHeight, z});
    }
    // Ring vertices alternate bottom and top, so segment i owns 2i and 2i+1; the two centres
    // follow at 32 and 33.
    const auto bottomCentre = std::uint32_t(mesh->vertices.size());
    mesh->vertices.push_back({0, -halfHeight, 0});
    mesh->vertices.push_back({0, halfHeight, 0});
    for (std::uint32_t i = 0; i < kSegments; ++i) {
        // Wraps the last segment (i = 15) back to vertex pair 0 to close the wall.
        const std::uint32_t j = (i + 1) % kSegments;
        const std::uint32_t b0 = 2 * i, t0 = 2 * i + 1, b1 = 2 * j, t1 = 2 * j + 1;
        mesh->indices.insert(mesh->indices.end(), {b0, t0, b1, b1, t0, t1});
        mesh->indices.insert(mesh->indices.end(), {bottomCentre, b0, b1, bottomCentre + 1, t1, t0});
    }
    return mesh;
}

}  // namespace

std::optional<ShapeDesc> primitiveMeshShape(const std::string& mesh, const glm::vec3& scale, bool dynamic) {
    // A mirrored (negative) scale must still give positive sizes. Round shapes take the larger
    // axis: a sphere scaled (1, 2, 3) gets radius 1.5.
    const glm::vec3 s = glm::abs(scale);
    if (mesh == "box" || mesh == "cube") return ShapeDesc::boxSize(s);
    if (mesh == "sphere") return ShapeDesc::sphere(0.5f * std::max({s.x, s.y, s.z}));
    if (mesh == "capsule") return ShapeDesc::capsule(0.5f * std::max(s.x, s.z), 2.0f * s.y);
    if (mesh == "cylinder") return ShapeDesc::triangleMesh(cylinderMesh(0.5f * std::max(s.x, s.z), s.y));
    if (mesh == "plane") {
        // A moving plane needs volume, so it becomes a slab 2 cm thick.
        if (dynamic) return ShapeDesc::box({5.0f * s.x, 0.01f, 5.0f * s.z});
        auto quad = std::make_shared<TriangleMeshData>();
        const float hx = 5.0f * s.x, hz = 5.0f * s.z;
        quad->vertices = {{-hx, 0, -hz}, {hx, 0, -hz}, {hx, 0, hz}, {-hx, 0, hz}};
        quad->indices = {0, 2, 1, 0, 3, 2};
        return ShapeDesc::triangleMesh(quad);
    }
    return std::nullopt;
}

}  // namespace revline::physics
