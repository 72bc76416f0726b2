#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/ImageData.h"
#include "engine/ui/Widgets.h"
#include "tests/GameEngine.h"
#include "tests/SceneLoading.h"

namespace revline {
namespace {

// Every map card in the garage shows a picture of its map, rendered from the map itself and
// stored with the content (content/tools/previews.py), and the wheel showroom's sets likewise.
TEST(MapPreview, EveryCardAndWheelSetShowsAPictureThatIsThere) {
    auto game = test::gameEngine();
    Engine& engine = *game;
    test::loadScene(engine, "Garage");
    for (const char* map : {"City", "Airport", "OffRoad"}) {
        GameObject* preview = engine.findPath(std::string("Canvas/MapSelectionPanel/") + map + "/Preview");
        ASSERT_NE(preview, nullptr) << map;
        const auto* image = preview->getComponent<Image>();
        ASSERT_TRUE(image && image->sprite) << map;
        std::string error;
        const auto picture =
            render::ImageData::load(std::string(REVLINE_SOURCE_DIR "/content/") + image->sprite->source, error);
        ASSERT_TRUE(picture) << error;
        EXPECT_GE(picture->width(), 256) << map;
        // A picture of a place, not a flat block: its pixels differ.
        EXPECT_NE(picture->pixel(10, 10), picture->pixel(picture->width() / 2, picture->height() - 10)) << map;
    }
    for (const char* wheels : {"SteelWheels", "ChromeSpokes", "GoldMesh"}) {
        std::string error;
        EXPECT_TRUE(render::ImageData::load(
            std::string(REVLINE_SOURCE_DIR "/content/previews/wheels/") + wheels + ".png", error))
            << error;
    }
}

}  // namespace
}  // namespace revline
