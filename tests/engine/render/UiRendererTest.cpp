/*
 * Draws text with UiRenderer into an offscreen target on a real GL context and judges the result
 * by the pixels read back. A helper runs one complete frame per picture: it can ask for the font
 * size, clears to a dark colour, draws between beginFrame and endFrame, then reads the target. Two
 * more helpers turn pictures into numbers, a count of differing pixels and the bounds of the
 * bright ones, and the checks compare those with wide tolerances. Baked font sizes live in the
 * renderer, so a test that draws twice with the same one also sees what the first frame left
 * behind.
 */
#include <gtest/gtest.h>
#include <algorithm>

#include "GlTestContext.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/UiRenderer.h"

namespace revline::render {
namespace {

using testing::brightness;

class UiRendererTest : public testing::GlTest {
protected:
    // Text drawn over a dark background; returns the picture. The size is baked first unless
    // `bakeFirst` is false.
    ImageData drawText(UiRenderer& ui, RenderTarget& target, const std::string& text, const TextStyle& style,
                       glm::vec2 min, glm::vec2 max, bool bakeFirst = true) {
        // Asked for ahead of beginFrame so that the size can be ready for this very frame. Without
        // it a new size is first drawn from a neighbouring one, which would blur the comparisons.
        if (bakeFirst) ui.requestFontSize(style.pixelSize, style.weight);
        glBindFramebuffer(GL_FRAMEBUFFER, target.resolvedTarget().framebuffer);
        glClearColor(0.1f, 0.1f, 0.12f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ui.beginFrame(target.width(), target.height(), float(target.height()) / 720.0f);
        ui.drawText(text, min, max, style);
        ui.endFrame(target.resolvedTarget());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return target.readPixels();
    }

    // `box` is x, y, width, height, unlike the result of inkBox, which holds two corners. It must
    // lie inside both pictures.
    static int differingPixels(const ImageData& a, const ImageData& b, glm::ivec4 box) {
        int n = 0;
        for (int y = box.y; y < box.y + box.w; ++y)
            for (int x = box.x; x < box.x + box.z; ++x) n += a.pixel(x, y) != b.pixel(x, y);
        return n;
    }

    // Bounding box of pixels clearly brighter than the background.
    static glm::ivec4 inkBox(const ImageData& image) {
        // The bounds start inside out, so a picture without ink comes back as {width, height, -1,
        // -1}; a negative z therefore means that nothing was drawn.
        int x0 = image.width(), y0 = image.height(), x1 = -1, y1 = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (brightness(image.pixel(x, y)) > 200) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
        // Both corners are inclusive: z and w are the last inked column and row, not a size.
        return {x0, y0, x1, y1};
    }
};

TEST_F(UiRendererTest, UsesTheSystemFont) {
    UiRenderer ui;
    EXPECT_TRUE(ui.usingSystemFonts());
}

TEST_F(UiRendererTest, LabelChangesWhenItsTextChanges) {
    UiRenderer ui;
    RenderTarget target(400, 120);
    TextStyle style;
    style.pixelSize = 32.0f;
    const glm::ivec4 region{0, 0, 400, 120};
    const ImageData blank = drawText(ui, target, "", style, {10, 10}, {390, 110});
    const ImageData coins100 = drawText(ui, target, "Coins: 100", style, {10, 10}, {390, 110});
    const ImageData coins100again = drawText(ui, target, "Coins: 100", style, {10, 10}, {390, 110});
    const ImageData coins999 = drawText(ui, target, "Coins: 999", style, {10, 10}, {390, 110});
    keep(coins100, "label-100.png");
    keep(coins999, "label-999.png");
    EXPECT_GT(differingPixels(blank, coins100, region), 300);
    // No tolerance here: drawing the same text twice must give the same pixels, or the other
    // counts would mean little.
    EXPECT_EQ(differingPixels(coins100, coins100again, region), 0);
    EXPECT_GT(differingPixels(coins100, coins999, region), 50);
    // "Coins: " is the same in both: the left part of the label does not change.
    const glm::ivec4 ink = inkBox(coins100);
    EXPECT_EQ(differingPixels(coins100, coins999, {ink.x, 0, 60, 120}), 0);
}

TEST_F(UiRendererTest, AlignmentPlacesTextInItsBox) {
    UiRenderer ui;
    RenderTarget target(400, 200);
    struct Case {
        glm::vec2 align;
        bool left, right, top, bottom;  // which box edge the ink hugs
    };
    // The text box runs from 20 to 380 across and from 20 to 180 down. Ink hugs an edge when it
    // comes within 20 pixels of it, hence the limits 40, 360 and 160 below.
    const Case cases[] = {
        {{0.0f, 0.0f}, true, false, true, false},
        {{1.0f, 0.0f}, false, true, true, false},
        {{0.0f, 1.0f}, true, false, false, true},
        {{0.5f, 0.5f}, false, false, false, false},
    };
    for (const Case& c : cases) {
        TextStyle style;
        style.pixelSize = 24.0f;
        style.align = c.align;
        const ImageData image = drawText(ui, target, "GO", style, {20, 20}, {380, 180});
        const glm::ivec4 ink = inkBox(image);
        // Must come before the other checks: an empty picture gives {400, 200, -1, -1}, which
        // would pass the whole centred case, with middles of 199 and 99.
        ASSERT_GE(ink.z, 0);
        EXPECT_EQ(ink.x < 40, c.left) << c.align.x << "," << c.align.y;
        EXPECT_EQ(ink.z > 360, c.right) << c.align.x << "," << c.align.y;
        EXPECT_EQ(ink.y < 40, c.top) << c.align.x << "," << c.align.y;
        EXPECT_EQ(ink.w > 160, c.bottom) << c.align.x << "," << c.align.y;
        if (c.align == glm::vec2(0.5f)) {
            EXPECT_NEAR((ink.x + ink.z) / 2, 200, 4);
            EXPECT_NEAR((ink.y + ink.w) / 2, 100, 6);
        }
    }
}

TEST_F(UiRendererTest, NewSizesAreBakedForTheNextFrame) {
    UiRenderer ui;
    RenderTarget target(600, 200);
    TextStyle style;
    style.pixelSize = 77.0f;  // not a pre-baked size
    style.weight = FontWeight::Bold;
    const ImageData first = drawText(ui, target, "Revline", style, {0, 0}, {600, 200}, false);
    auto sizes = ui.bakedSizes(FontWeight::Bold);
    // A request for 77 is listed as 76, so that is the entry to look for: missing after the first
    // frame, present after the second.
    EXPECT_EQ(std::find(sizes.begin(), sizes.end(), 76), sizes.end());
    EXPECT_GT(inkBox(first).z, 0);  // drawn from a neighbouring size meanwhile
    // Again without an explicit request, so only the drawing of the first frame can have caused
    // the bake.
    const ImageData sharp = drawText(ui, target, "Revline", style, {0, 0}, {600, 200}, false);
    keep(sharp, "label-77-bold.png");
    sizes = ui.bakedSizes(FontWeight::Bold);
    EXPECT_NE(std::find(sizes.begin(), sizes.end(), 76), sizes.end());
    // Glyphs are about the requested size: cap height of a 77 px font is roughly 55 px.
    const glm::ivec4 ink = inkBox(sharp);
    EXPECT_NEAR(ink.w - ink.y, 57, 8);
}

TEST_F(UiRendererTest, WindowScaleBakesTheCommonSizesAtThatScale) {
    UiRenderer ui;
    // No text is drawn, so the sizes must come from the scale alone: 28, 36, 48, 64 and 96 are 14,
    // 18, 24, 32 and 48 doubled.
    ui.beginFrame(2560, 1440, 2.0f);
    ui.endFrame({0, 0, 0});
    const auto sizes = ui.bakedSizes(FontWeight::Regular);
    for (int s : {28, 36, 48, 64, 96}) EXPECT_NE(std::find(sizes.begin(), sizes.end(), s), sizes.end()) << s;
}

TEST_F(UiRendererTest, WrappedTextStaysInsideItsBox) {
    UiRenderer ui;
    RenderTarget target(300, 300);
    TextStyle style;
    style.pixelSize = 20.0f;
    style.wrap = true;
    const ImageData image =
        drawText(ui, target, "Not enough coins to unlock this car yet, keep driving", style, {50, 20}, {250, 280});
    keep(image, "label-wrapped.png");
    const glm::ivec4 ink = inkBox(image);
    EXPECT_GE(ink.x, 50);
    EXPECT_LE(ink.z, 250);
    EXPECT_GT(ink.w - ink.y, 50);  // three lines or more
}

}  // namespace
}  // namespace revline::render
