/*
 * Loads the OffRoad scene and compares the height of its drawn terrain with the height its
 * TerrainCollider reports. Each child of TerrainLook names a mesh file, which is read again from
 * the content directory, and its vertices are taken as world positions. One map of normals is
 * shared by the whole run, so a border vertex of one chunk meets its twin from another.
 */
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/MeshFilter.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/ObjReader.h"
#include "tests/GameEngine.h"
#include "tests/SceneLoading.h"

namespace revline {
namespace {

// OffRoad's drawn ground is made of the collider's own grid: every corner and every triangle's
// middle of the chunks lies on the collider's surface, and the chunks meet without a seam.
TEST(OffRoadGround, DrawnChunksLieOnTheColliderAndMeetWithoutSeams) {
    auto game = test::gameEngine();
    Engine& engine = *game;
    test::loadScene(engine, "OffRoad");
    GameObject* terrain = engine.findPath("Terrain");
    ASSERT_NE(terrain, nullptr);
    const auto* collider = terrain->getComponent<TerrainCollider>();
    ASSERT_NE(collider, nullptr);
    const Vec3 origin = terrain->transform().position();
    GameObject* look = engine.findPath("TerrainLook");
    ASSERT_NE(look, nullptr);
    // The collider is asked in coordinates relative to the terrain's origin, so x and z are
    // shifted in and the origin's height is added back.
    const auto height = [&](float x, float z) { return collider->heightAt(x - origin.x, z - origin.z) + origin.y; };

    std::map<std::tuple<long, long>, glm::vec3> normalAt;
    int chunks = 0;
    int seams = 0;
    for (const auto& child : look->children()) {
        const auto* filter = child->getComponent<MeshFilter>();
        ASSERT_NE(filter, nullptr);
        std::string error;
        const auto mesh = render::ObjReader::read(std::string(REVLINE_SOURCE_DIR "/content/") + filter->mesh(), error);
        ASSERT_TRUE(mesh) << error;
        ++chunks;
        for (const render::Vertex& v : mesh->vertices) {
            ASSERT_NEAR(v.position.y, height(v.position.x, v.position.z), 0.01) << filter->mesh();
            // Rounding to whole centimetres lets positions that differ by float noise share a key:
            // x of 12.336 and 12.344 both give 1234.
            const auto key = std::make_tuple(std::lround(v.position.x * 100), std::lround(v.position.z * 100));
            const auto [it, added] = normalAt.emplace(key, v.normal);
            // The first normal at a spot stays in the map and later ones are compared with it; for
            // unit normals 0.02 is a little over one degree.
            if (!added) seams += glm::length(it->second - v.normal) > 0.02f;
        }
        for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
            // Corners alone would match even if a grid square were split along the other diagonal;
            // the middle of the triangle would then be off.
            const glm::vec3 middle =
                (mesh->vertices[mesh->indices[i]].position + mesh->vertices[mesh->indices[i + 1]].position +
                 mesh->vertices[mesh->indices[i + 2]].position) /
                3.0f;
            ASSERT_NEAR(middle.y, height(middle.x, middle.z), 0.01) << filter->mesh() << " triangle " << i / 3;
        }
    }
    // With no children the loop would check nothing and the test would pass.
    EXPECT_GE(chunks, 4);
    EXPECT_EQ(seams, 0);
}

}  // namespace
}  // namespace revline
