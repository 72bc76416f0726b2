/*
 * Checks the pure arithmetic of SplitScreen, without an engine or a scene: how far the vertical
 * field of view is narrowed for wide views, and how two viewports divide the screen.
 */
#include <cmath>

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "game/driving/SplitScreen.h"

namespace revline {
namespace {

// How far across a view sees, in degrees, at a vertical field of view and an aspect.
float across(float fieldOfView, float aspect) {
    // At 60 degrees and 16:9 this is 2 * atan(0.577 * 1.778), about 91.5 degrees.
    return glm::degrees(2.0f * std::atan(std::tan(glm::radians(fieldOfView) * 0.5f) * aspect));
}

TEST(SplitScreen, AViewMuchWiderThanSixteenNinthsSeesNoFurtherAcrossThanItsLimit) {
    struct Case {
        float aspect;
        bool narrowed;
    };
    // With the factor 1.15 the limit is about 105.2 degrees. An aspect of 2.0 sees about 98.2 and
    // keeps its 60; 3.56 would see about 128 and is narrowed.
    const float wide = across(60.0f, 16.0f / 9.0f);
    for (const Case c :
         {Case{16.0f / 9.0f, false}, Case{0.89f, false}, Case{2.0f, false}, Case{3.56f, true}, Case{7.1f, true}}) {
        const float fov = SplitScreen::fieldOfViewFor(60.0f, c.aspect, 1.15f);
        EXPECT_EQ(fov < 60.0f, c.narrowed) << c.aspect;
        EXPECT_LE(across(fov, c.aspect), wide * 1.15f + 0.01f) << c.aspect;
        if (c.narrowed) {
            // A narrowed view must land on the limit, not merely somewhere below it.
            EXPECT_NEAR(across(fov, c.aspect), wide * 1.15f, 0.01f) << c.aspect;
        }
    }
}

TEST(SplitScreen, ViewportsShareTheScreenWithoutOverlap) {
    for (const bool sideBySide : {true, false}) {
        const glm::vec4 one = SplitScreen::viewport(0, sideBySide);
        const glm::vec4 two = SplitScreen::viewport(1, sideBySide);
        // z and w are width and height as fractions of the screen, so the two areas add up to all
        // of it.
        EXPECT_FLOAT_EQ(one.z * one.w + two.z * two.w, 1.0f);
        if (sideBySide) {
            EXPECT_FLOAT_EQ(one.x + one.z, two.x);  // player 1 on the left
        } else {
            // y grows upwards, so the upper view starts where the lower one ends.
            EXPECT_FLOAT_EQ(two.y + two.w, one.y);  // player 1 on top
        }
    }
}

}  // namespace
}  // namespace revline
