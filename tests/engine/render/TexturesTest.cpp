/*
 * Tests the texture code from plain memory up to GL: colour strings, generated surfaces and PNG
 * files first, then the library that turns source strings into textures, then mip levels read back
 * from GL. The tests that create textures run on the GlTest fixture, the others need no context.
 * Bad input is covered too: it gives an empty result, or the library's white texture with a
 * warning.
 */
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GlTestContext.h"
#include "engine/render/ImageData.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureGenerator.h"
#include "engine/render/TextureLibrary.h"

namespace revline::render {
namespace {

TEST(TextureColor, ParsesHexAndRejectsTheRest) {
    struct Case {
        std::string text;
        bool ok;
        glm::vec4 value;
    };
    // Two hex digits make one channel, divided by 255: 80 is 128 and gives 128/255, 11 is 17 and
    // gives 17/255. Six digits leave alpha at 1 and eight set it.
    const std::vector<Case> cases{
        {"#ff0000", true, {1.0f, 0.0f, 0.0f, 1.0f}},
        {"#00FF80", true, {0.0f, 1.0f, 128.0f / 255.0f, 1.0f}},
        {"#11223344", true, {17.0f / 255.0f, 34.0f / 255.0f, 51.0f / 255.0f, 68.0f / 255.0f}},
        {"ff0000", false, {}},
        {"#ff00", false, {}},
        {"#gg0000", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        const auto parsed = TextureLibrary::parseColor(c.text);
        // Stops the test on a mismatch, so an empty result is not dereferenced below.
        ASSERT_EQ(parsed.has_value(), c.ok) << c.text;
        if (!c.ok) continue;
        for (int i = 0; i < 4; ++i) EXPECT_NEAR((*parsed)[i], c.value[i], 1e-5f) << c.text;
    }
}

TEST(TextureGenerator, EveryNameMakesADistinctDeterministicTexture) {
    // Holds the raw bytes of the textures made so far. Inserting a duplicate reports false, which
    // catches two names with the same picture.
    std::set<std::vector<std::uint8_t>> seen;
    for (const std::string& name : texture_generator::names()) {
        const auto a = texture_generator::generate(name, 64);
        const auto b = texture_generator::generate(name, 64);
        ASSERT_TRUE(a.has_value()) << name;
        ASSERT_EQ(a->width(), 64);
        ASSERT_EQ(a->height(), 64);
        const std::vector<std::uint8_t> pixels(a->data(), a->data() + 64 * 64 * 4);
        EXPECT_EQ(pixels, std::vector<std::uint8_t>(b->data(), b->data() + 64 * 64 * 4)) << name;
        EXPECT_TRUE(seen.insert(pixels).second) << name << " looks like another texture";
    }
    EXPECT_FALSE(texture_generator::generate("marble").has_value());
}

TEST(TextureGenerator, SurfacesHaveTheirColour) {
    const auto grass = texture_generator::generate("grass", 64);
    const auto asphalt = texture_generator::generate("asphalt", 64);
    long g[3] = {0, 0, 0};
    long a[3] = {0, 0, 0};
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            for (int c = 0; c < 3; ++c) {
                g[c] += grass->pixel(x, y)[c];
                a[c] += asphalt->pixel(x, y)[c];
            }
    // Multiplies before dividing to stay in whole numbers, as 13 / 10 alone would be 1. Green must
    // exceed red by about 30 percent.
    EXPECT_GT(g[1], g[0] * 13 / 10);  // green dominates
    EXPECT_GT(g[1], g[2] * 13 / 10);
    EXPECT_LT(a[0] / (64 * 64), 90);  // dark and grey
    // The sums cover 4096 pixels, so the division gives the mean gap between red and green.
    EXPECT_LT(std::abs(a[0] - a[1]) / (64 * 64), 8);
}

TEST(ImageData, PngRoundTrip) {
    ImageData image(5, 3, {10, 20, 30, 255});
    // The odd pixel is in the far corner of an image with unequal sides, so swapped axes would
    // show. Its half alpha also shows that the colour is not scaled by alpha on the way.
    image.setPixel(4, 2, {200, 100, 50, 128});
    const auto file = std::filesystem::temp_directory_path() / "revline-image-roundtrip.png";
    std::string error;
    ASSERT_TRUE(image.savePng(file, error)) << error;
    const auto back = ImageData::load(file, error);
    ASSERT_TRUE(back.has_value()) << error;
    EXPECT_EQ(back->width(), 5);
    EXPECT_EQ(back->height(), 3);
    EXPECT_EQ(back->pixel(0, 0), glm::u8vec4(10, 20, 30, 255));
    EXPECT_EQ(back->pixel(4, 2), glm::u8vec4(200, 100, 50, 128));
    std::filesystem::remove(file);
}

TEST(ImageData, UnreadableFileNamesTheFile) {
    std::string error;
    EXPECT_FALSE(ImageData::load("/nonexistent/car.png", error).has_value());
    EXPECT_NE(error.find("/nonexistent/car.png"), std::string::npos);
}

using TextureLibraryTest = testing::GlTest;

TEST_F(TextureLibraryTest, LoadsEachSourceOnceAndReportsBadOnesOnce) {
    TextureLibrary library;
    std::vector<std::string> warnings;
    library.setWarningSink([&](const std::string& w) { warnings.push_back(w); });

    const TextureId red = library.load("color:#ff0000");
    EXPECT_NE(red, library.white());
    EXPECT_EQ(library.load("color:#ff0000"), red);
    const TextureId asphalt = library.load("gen:asphalt");
    EXPECT_NE(asphalt, red);
    EXPECT_EQ(library.size(asphalt), glm::ivec2(256, 256));
    EXPECT_NE(library.glName(asphalt), library.glName(red));
    EXPECT_TRUE(warnings.empty());

    EXPECT_EQ(library.load("missing/wheel.png"), library.white());
    EXPECT_EQ(library.load("missing/wheel.png"), library.white());
    EXPECT_EQ(library.load("color:#12"), library.white());
    EXPECT_EQ(library.load("gen:marble"), library.white());
    // Four bad loads give three warnings, since the missing file was asked for twice.
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[0].find("missing/wheel.png"), std::string::npos);
    EXPECT_NE(warnings[1].find("color:#12"), std::string::npos);
    EXPECT_NE(warnings[2].find("gen:marble"), std::string::npos);

    // Unknown ids draw white rather than whatever texture name happens to be bound.
    EXPECT_EQ(library.glName(TextureId{9999}), library.glName(library.white()));
    EXPECT_EQ(library.glName(TextureId{}), library.glName(library.white()));
}

TEST_F(TextureLibraryTest, FindsFilesOnTheSearchPath) {
    const auto dir = std::filesystem::temp_directory_path() / "revline-texture-search";
    std::filesystem::create_directories(dir / "cars");
    std::string error;
    ASSERT_TRUE(ImageData(8, 4, {0, 0, 255, 255}).savePng(dir / "cars" / "blue.png", error)) << error;
    TextureLibrary library;
    // The first folder does not exist, so the file is found only if the search goes on to the
    // second.
    library.setSearchPaths({"/nonexistent", dir});
    const TextureId blue = library.load("cars/blue.png");
    EXPECT_NE(blue, library.white());
    EXPECT_EQ(library.size(blue), glm::ivec2(8, 4));
    std::filesystem::remove_all(dir);
}

using TextureTest = testing::GlTest;

// Every level down to 1x1 is there (the texture is complete) and each is the 2x2 mean of the one above.
TEST_F(TextureTest, MipLevelsHalveDownToOneTexel) {
    // The left 2x2 block becomes a red and black checker and the right one stays green, so each
    // averages to a known texel.
    ImageData image(4, 2, {0, 255, 0, 255});
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            image.setPixel(x, y, (x + y) % 2 ? glm::u8vec4(0, 0, 0, 255) : glm::u8vec4(255, 0, 0, 255));
    const Texture texture(image);
    glBindTexture(GL_TEXTURE_2D, texture.name());
    auto level = [](int n) {
        GLint w = 0, h = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, n, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, n, GL_TEXTURE_HEIGHT, &h);
        // A level that was never defined reports 0x0. The vector is then empty and the texel loops
        // run zero times, so it is the size check that fails.
        std::vector<std::uint8_t> texels(std::size_t(std::max(w * h, 0)) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        if (!texels.empty()) glGetTexImage(GL_TEXTURE_2D, n, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        return std::make_pair(glm::ivec2(w, h), texels);
    };
    const auto [size1, one] = level(1);
    EXPECT_EQ(size1, glm::ivec2(2, 1));
    // Two reds and two blacks average to 255 / 2 = 127.5, within the tolerance of 1 whichever way
    // it rounds. The green block keeps its colour.
    const std::vector<int> expected1{128, 0, 0, 255, 0, 255, 0, 255};
    for (std::size_t i = 0; i < expected1.size() && i < one.size(); ++i) EXPECT_NEAR(one[i], expected1[i], 1) << i;
    const auto [size2, two] = level(2);
    EXPECT_EQ(size2, glm::ivec2(1, 1));
    // The two texels above average to 128 / 2 = 64 red and 255 / 2 = 127.5 green. Level 1 is one
    // texel high, so there is no second row to mix in.
    const std::vector<int> expected2{64, 128, 0, 255};
    for (std::size_t i = 0; i < expected2.size() && i < two.size(); ++i) EXPECT_NEAR(two[i], expected2[i], 1) << i;

    // Odd sizes round down, as GL's level sizes do.
    const Texture odd(ImageData(5, 3, {10, 20, 30, 255}));
    // The level() helper reads whichever texture is bound, so the binding has to change first.
    glBindTexture(GL_TEXTURE_2D, odd.name());
    EXPECT_EQ(level(1).first, glm::ivec2(2, 1));
    EXPECT_EQ(level(2).first, glm::ivec2(1, 1));
    // A flat colour keeps its exact bytes whatever weight the odd column gets, so no tolerance is
    // needed.
    EXPECT_EQ(level(1).second, (std::vector<std::uint8_t>{10, 20, 30, 255, 10, 20, 30, 255}));
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
}  // namespace revline::render
