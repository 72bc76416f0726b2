/*
 * Builds the basic shapes as CPU meshes with normals and texture coordinates, their triangles
 * counter-clockwise when seen from the front. Flat faces get vertices of their own, so a box or
 * the rim of a cylinder keeps a hard edge. Round surfaces come from turning a profile about the y
 * axis, and the plane is a height field of constant height. byName picks a shape by its name and
 * builds it with default detail.
 */
#include "engine/render/Primitives.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace revline::render::primitives {
namespace {

// The winding follows from `right` and `up` while `normal` is merely stored, so right cross up
// must point along it: for the top of the box, +X cross -Z gives +Y.
void addQuad(MeshData& m, glm::vec3 origin, glm::vec3 right, glm::vec3 up, glm::vec3 normal) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({origin, normal, {0.0f, 0.0f}});
    m.vertices.push_back({origin + right, normal, {1.0f, 0.0f}});
    m.vertices.push_back({origin + right + up, normal, {1.0f, 1.0f}});
    m.vertices.push_back({origin + up, normal, {0.0f, 1.0f}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Rings of a surface of revolution: profile(t) gives (radius, y, normal radial part, normal y).
MeshData revolve(int segments, int rows, const std::function<glm::vec4(float)>& profile, float vScale = 1.0f) {
    MeshData m;
    // Both ends are included, giving rows + 1 rings. The profile must climb from bottom to top, or
    // the triangles below would face inwards.
    for (int r = 0; r <= rows; ++r) {
        const float t = static_cast<float>(r) / static_cast<float>(rows);
        const glm::vec4 p = profile(t);
        // The last column repeats the first position with u = 1. With 16 segments a ring has 17
        // vertices; without the extra one the last segment would squeeze the texture backwards
        // from 15/16 to 0.
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float a = u * glm::two_pi<float>();
            const glm::vec3 radial(std::sin(a), 0.0f, std::cos(a));
            Vertex v;
            v.position = radial * p.x + glm::vec3(0.0f, p.y, 0.0f);
            v.normal = glm::normalize(radial * p.z + glm::vec3(0.0f, p.w, 0.0f));
            v.uv = {u, t * vScale};
            m.vertices.push_back(v);
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rows; ++r)
        for (int s = 0; s < segments; ++s) {
            const auto a = static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(s);
            const std::uint32_t b = a + stride;
            // a and a + 1 lie on the lower ring, b and b + 1 right above them. Where a ring
            // shrinks to a pole, one triangle of each pair has no area.
            m.indices.insert(m.indices.end(), {a, a + 1, b + 1, a, b + 1, b});
        }
    return m;
}

void addDisc(MeshData& m, int segments, float y, float radius, bool up) {
    const auto centre = static_cast<std::uint32_t>(m.vertices.size());
    const glm::vec3 n(0.0f, up ? 1.0f : -1.0f, 0.0f);
    m.vertices.push_back({{0.0f, y, 0.0f}, n, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
        const float a = static_cast<float>(s) / static_cast<float>(segments) * glm::two_pi<float>();
        m.vertices.push_back({{std::sin(a) * radius, y, std::cos(a) * radius},
                              n,
                              {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)}});
    }
    for (int s = 0; s < segments; ++s) {
        // The rim also stores its first point twice, so a + 1 exists for the last segment without
        // wrapping round.
        const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(s);
        // Rim angles run from +Z towards +X, which is counter-clockwise from above; a disc facing
        // down needs the opposite order.
        if (up) m.indices.insert(m.indices.end(), {centre, a, a + 1});
        else m.indices.insert(m.indices.end(), {centre, a + 1, a});
    }
}

}  // namespace

MeshData box() {
    MeshData m;
    const float h = 0.5f;
    addQuad(m, {-h, -h, h}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});  // +Z
    addQuad(m, {h, -h, -h}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1});  // -Z
    addQuad(m, {h, -h, h}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0});  // +X
    addQuad(m, {-h, -h, -h}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0});  // -X
    addQuad(m, {-h, h, h}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0});  // +Y
    addQuad(m, {-h, -h, -h}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0});  // -Y
    return m;
}

MeshData sphere(int segments, int rings) {
    return revolve(segments, rings, [](float t) {
        const float phi = t * glm::pi<float>();  // bottom pole to top
        const float r = std::sin(phi);
        const float y = -std::cos(phi);
        // Radius 0.5 about the origin. On a unit circle the point is also its own normal, so r and
        // y serve unscaled as the normal: t = 0.5 gives radius 0.5 at height 0.
        return glm::vec4(0.5f * r, 0.5f * y, r, y);
    });
}

MeshData cylinder(int segments) {
    // One row is enough for a straight side. It runs from y = -1 to 1, so the cylinder is 2 high
    // and 1 across, and the discs must sit at those heights.
    MeshData m = revolve(segments, 1, [](float t) { return glm::vec4(0.5f, -1.0f + 2.0f * t, 1.0f, 0.0f); });
    addDisc(m, segments, 1.0f, 0.5f, true);
    addDisc(m, segments, -1.0f, 0.5f, false);
    return m;
}

MeshData capsule(int segments, int rings) {
    // Bottom hemisphere, straight side, top hemisphere as one profile so the seams share normals.
    const int rows = rings * 2 + 1;
    // With 4 rings there are 9 rows: rings 0 to 4 form the bottom, 5 to 9 the top, and the row
    // between 4 and 5 is the side from y = -0.5 to 0.5. The whole is 2 high. `rings` must be at
    // least 1, as it is a divisor below.
    return revolve(segments, rows, [rings, rows](float t) {
        const float row = t * static_cast<float>(rows);
        const float hemi = static_cast<float>(rings);
        if (row <= hemi) {
            const float phi = (row / hemi) * glm::half_pi<float>();  // 0 at the bottom pole
            const float r = std::sin(phi);
            const float y = -std::cos(phi);
            return glm::vec4(0.5f * r, -0.5f + 0.5f * y, r, y);
        }
        if (row >= hemi + 1.0f) {
            const float phi = ((row - hemi - 1.0f) / hemi) * glm::half_pi<float>();  // 0 at the equator
            const float r = std::cos(phi);
            const float y = std::sin(phi);
            return glm::vec4(0.5f * r, 0.5f + 0.5f * y, r, y);
        }
        // Sampled rows are whole numbers, so only float rounding can land between the two
        // hemispheres; the straight line here meets both without a step.
        return glm::vec4(0.5f, -0.5f + (row - hemi), 1.0f, 0.0f);
    });
}

MeshData plane(int subdivisions) {
    const int n = subdivisions < 1 ? 1 : subdivisions;
    return heightField(n, n, {10.0f, 10.0f}, [](float, float) { return 0.0f; });
}

MeshData quad() {
    MeshData m;
    addQuad(m, {-0.5f, -0.5f, 0.0f}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
    return m;
}

MeshData heightField(int cellsX, int cellsZ, glm::vec2 size, const std::function<float(float, float)>& height) {
    MeshData m;
    // At least one cell each way, since the counts are divisors below.
    cellsX = cellsX < 1 ? 1 : cellsX;
    cellsZ = cellsZ < 1 ? 1 : cellsZ;
    for (int z = 0; z <= cellsZ; ++z)
        for (int x = 0; x <= cellsX; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(cellsX);
            const float v = static_cast<float>(z) / static_cast<float>(cellsZ);
            Vertex vert;
            // Centred on the origin, with v growing towards -Z: for a size of 10, u = 0 and v = 0
            // give x = -5 and z = 5. `height` receives u and v from 0 to 1, not world coordinates.
            vert.position = {(u - 0.5f) * size.x, height(u, v), (0.5f - v) * size.y};
            vert.uv = {u, v};
            m.vertices.push_back(vert);
        }
    const auto stride = static_cast<std::uint32_t>(cellsX + 1);
    for (int z = 0; z < cellsZ; ++z)
        for (int x = 0; x < cellsX; ++x) {
            const auto a = static_cast<std::uint32_t>(z) * stride + static_cast<std::uint32_t>(x);
            const std::uint32_t c = a + stride;
            // With 2 cells along x the stride is 3, so the second cell of the first row has a = 1
            // and c = 4 and gives 1, 2, 5 and 1, 5, 4.
            m.indices.insert(m.indices.end(), {a, a + 1, c + 1, a, c + 1, c});
        }
    // Must follow the index list it reads. Neighbouring cells share vertices, so slopes are shaded
    // smoothly.
    m.recomputeNormals();
    return m;
}

std::optional<MeshData> byName(std::string_view name) {
    if (name == "box" || name == "cube") return box();
    if (name == "sphere") return sphere();
    if (name == "cylinder") return cylinder();
    if (name == "capsule") return capsule();
    if (name == "plane") return plane();
    if (name == "quad") return quad();
    return std::nullopt;
}

}  // namespace revline::render::primitives
