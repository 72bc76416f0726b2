/*
 * Checks the built-in shapes and MeshData::append by their geometry alone: bounds, index ranges,
 * unit normals and winding. One parameterised test takes every named shape through the same
 * checks, with a Shape row giving its expected box. The winding checks share one method: the cross
 * product of two triangle edges gives the side it faces, which is compared with the stored normals
 * and, for solids, with the direction out from the origin.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Primitives.h"

namespace revline::render {
namespace {

struct Shape {
    std::string name;
    glm::vec3 min;
    glm::vec3 max;
    bool closed;  // every face normal points away from the centre
};

class PrimitiveShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(PrimitiveShapes, HaveTheDocumentedSizeAndOutwardFaces) {
    const Shape& shape = GetParam();
    const auto mesh = primitives::byName(shape.name);
    ASSERT_TRUE(mesh.has_value());
    ASSERT_FALSE(mesh->empty());
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    // These are ASSERTs because the loops below index the vertices without checking; a bad index
    // has to end the test first.
    for (std::uint32_t i : mesh->indices) ASSERT_LT(i, mesh->vertices.size());

    const glm::vec3 lo = mesh->boundsMin();
    const glm::vec3 hi = mesh->boundsMax();
    for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(lo[a], shape.min[a], 1e-4f) << shape.name << " axis " << a;
        EXPECT_NEAR(hi[a], shape.max[a], 1e-4f) << shape.name << " axis " << a;
    }
    for (const Vertex& v : mesh->vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
        EXPECT_GE(v.uv.x, -1e-4f);
        EXPECT_LE(v.uv.x, 1.0f + 1e-4f);
        EXPECT_GE(v.uv.y, -1e-4f);
        EXPECT_LE(v.uv.y, 1.0f + 1e-4f);
    }
    // Counter-clockwise winding must agree with the stored normals, or culling eats the faces.
    int agree = 0;
    int degenerate = 0;
    const std::size_t triangles = mesh->indices.size() / 3;
    for (std::size_t t = 0; t < triangles; ++t) {
        const Vertex& a = mesh->vertices[mesh->indices[3 * t]];
        const Vertex& b = mesh->vertices[mesh->indices[3 * t + 1]];
        const Vertex& c = mesh->vertices[mesh->indices[3 * t + 2]];
        const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        // A triangle without area, as can occur at a pole, faces nowhere. It is counted apart so
        // that the total at the end still adds up.
        if (glm::length(n) < 1e-7f) {
            ++degenerate;
            continue;
        }
        // Only the sign of the dot product matters, so the summed normals need no scaling.
        const glm::vec3 stored = a.normal + b.normal + c.normal;
        if (glm::dot(n, stored) > 0.0f) ++agree;
        // The solids are convex and centred on the origin, so a triangle's centroid points
        // outwards. The plane and quad pass through the origin, where this dot product would be 0.
        if (shape.closed) {
            const glm::vec3 centroid = (a.position + b.position + c.position) / 3.0f;
            EXPECT_GT(glm::dot(n, centroid), 0.0f) << shape.name << " triangle " << t << " faces inwards";
        }
    }
    EXPECT_EQ(agree + degenerate, static_cast<int>(triangles)) << shape.name;
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, PrimitiveShapes,
                         ::testing::Values(Shape{"box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
                                           Shape{"sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
                                           Shape{"cylinder", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, true},
                                           Shape{"capsule", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, true},
                                           Shape{"plane", {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}, false},
                                           Shape{"quad", {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, false}),
                         [](const auto& info) { return info.param.name; });

TEST(Primitives, UnknownNameIsNotAShape) {
    EXPECT_FALSE(primitives::byName("teapot").has_value());
    EXPECT_FALSE(primitives::byName("").has_value());
}

TEST(Primitives, PlaneFacesUp) {
    for (const Vertex& v : primitives::plane(4).vertices) EXPECT_NEAR(v.normal.y, 1.0f, 1e-5f);
}

TEST(Primitives, HeightFieldFollowsTheFunctionAndTiltsNormals) {
    // A slope rising along +X: the normals lean towards -X.
    const MeshData m = primitives::heightField(8, 4, {16.0f, 8.0f}, [](float u, float) { return u * 4.0f; });
    // A grid of 8 by 4 cells has 9 by 5 corners, and each cell is two triangles, 6 indices.
    EXPECT_EQ(m.vertices.size(), 9u * 5u);
    EXPECT_EQ(m.indices.size(), 8u * 4u * 6u);
    EXPECT_NEAR(m.boundsMin().x, -8.0f, 1e-5f);
    EXPECT_NEAR(m.boundsMax().x, 8.0f, 1e-5f);
    EXPECT_NEAR(m.boundsMax().y, 4.0f, 1e-5f);
    for (const Vertex& v : m.vertices) {
        // The grid is centred, so u = (x + 8) / 16; at x = 0 the height is 2. The slope of 4 over
        // 16 gives a normal of about (-0.24, 0.97, 0).
        EXPECT_NEAR(v.position.y, (v.position.x + 8.0f) / 16.0f * 4.0f, 1e-4f);
        EXPECT_LT(v.normal.x, -0.1f);
        EXPECT_GT(v.normal.y, 0.5f);
    }
}

TEST(MeshData, AppendTransformsPositionsNormalsAndTint) {
    MeshData car;
    // The scale applies first and the move second: the box's top goes from 0.5 to 2.5, and its
    // half width from 0.5 to 2.
    const glm::mat4 t = glm::scale(glm::translate(glm::mat4(1.0f), {0.0f, 2.0f, 0.0f}), {4.0f, 1.0f, 2.0f});
    car.append(primitives::box(), t, {1.0f, 0.0f, 0.0f, 1.0f});
    car.append(primitives::box());
    EXPECT_EQ(car.vertices.size(), 48u);
    EXPECT_EQ(car.indices.size(), 72u);
    EXPECT_NEAR(car.boundsMax().x, 2.0f, 1e-5f);
    EXPECT_NEAR(car.boundsMax().y, 2.5f, 1e-5f);
    EXPECT_NEAR(car.boundsMin().y, -0.5f, 1e-5f);
    EXPECT_EQ(car.vertices[0].color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    // A box has 24 vertices, so 24 is the first of the second copy, which was added without a tint
    // and stays white.
    EXPECT_EQ(car.vertices[24].color, glm::vec4(1.0f));
    // The uneven scale would stretch slanted or straight normals alike, so append has to bring
    // them back to unit length.
    for (const Vertex& v : car.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    // Second copy's indices point at its own vertices.
    for (std::size_t i = 36; i < car.indices.size(); ++i) EXPECT_GE(car.indices[i], 24u);
}

// A mirror reverses the winding of each triangle, so append has to swap the corner order back, or
// the faces would point inwards and be culled.
TEST(MeshData, MirroredAppendKeepsFacesOutward) {
    MeshData m;
    m.append(primitives::box(), glm::scale(glm::mat4(1.0f), {-1.0f, 1.0f, 1.0f}));
    for (std::size_t t = 0; t < m.indices.size() / 3; ++t) {
        const glm::vec3 a = m.vertices[m.indices[3 * t]].position;
        const glm::vec3 b = m.vertices[m.indices[3 * t + 1]].position;
        const glm::vec3 c = m.vertices[m.indices[3 * t + 2]].position;
        const glm::vec3 n = glm::cross(b - a, c - a);
        EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f), 0.0f);
        // The stored normal must be mirrored along with the positions, or it would disagree with
        // the winding on the X faces.
        EXPECT_GT(glm::dot(n, m.vertices[m.indices[3 * t]].normal), 0.0f);
    }
}

}  // namespace
}  // namespace revline::render
