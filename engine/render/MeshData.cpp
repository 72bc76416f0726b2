/*
 * Joins triangle meshes on the CPU and works out normals and bounds from their vertices. append
 * copies another mesh in, moved and tinted, and shifts its indices past the vertices already here.
 * recomputeNormals discards the stored normals and rebuilds them from the triangles.
 */
#include "engine/render/MeshData.h"

#include <algorithm>
#include <limits>

#include <glm/gtc/matrix_inverse.hpp>

namespace revline::render {

void MeshData::append(const MeshData& other, const glm::mat4& transform, const glm::vec4& tint) {
    // The old runs would not cover the triangles added below; the runs of `other` are not carried
    // over either.
    parts.clear();
    // Taken before any vertex is added: with 24 vertices here, index 0 of `other` becomes 24.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(transform));
    // A mirroring transform flips the winding; swap two corners so faces stay front-facing.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    vertices.reserve(vertices.size() + other.vertices.size());
    for (const Vertex& v : other.vertices) {
        Vertex out = v;
        out.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
        const glm::vec3 n = normalMatrix * v.normal;
        // A zero normal cannot be normalised without producing NaN, so the untransformed one is
        // kept.
        out.normal = glm::length(n) > 0.0f ? glm::normalize(n) : v.normal;
        out.color = v.color * tint;
        vertices.push_back(out);
    }
    indices.reserve(indices.size() + other.indices.size());
    // Stops before an incomplete last triangle: 7 indices give two triangles.
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        indices.push_back(base + other.indices[i]);
        indices.push_back(base + other.indices[mirrored ? i + 2 : i + 1]);
        indices.push_back(base + other.indices[mirrored ? i + 1 : i + 2]);
    }
}

void MeshData::recomputeNormals() {
    for (Vertex& v : vertices) v.normal = glm::vec3(0.0f);
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vertex& a = vertices[indices[i]];
        Vertex& b = vertices[indices[i + 1]];
        Vertex& c = vertices[indices[i + 2]];
        // Left unnormalised on purpose: its length is twice the triangle's area, so larger
        // triangles pull a shared normal harder.
        const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        a.normal += n;
        b.normal += n;
        c.normal += n;
    }
    for (Vertex& v : vertices)
        v.normal = glm::length(v.normal) > 0.0f ? glm::normalize(v.normal) : glm::vec3(0.0f, 1.0f, 0.0f);
}

glm::vec3 MeshData::boundsMin() const {
    if (vertices.empty()) return glm::vec3(0.0f);
    glm::vec3 m(std::numeric_limits<float>::max());
    for (const Vertex& v : vertices) m = glm::min(m, v.position);
    return m;
}

glm::vec3 MeshData::boundsMax() const {
    if (vertices.empty()) return glm::vec3(0.0f);
    // lowest(), not min(), which for floats is the smallest positive value and would win over a
    // mesh lying wholly below zero.
    glm::vec3 m(std::numeric_limits<float>::lowest());
    for (const Vertex& v : vertices) m = glm::max(m, v.position);
    return m;
}

}  // namespace revline::render
