/*
 * Checks that Euler angles survive a trip through a quaternion, which way yaw and pitch turn the
 * forward axis, the text forms of vectors, numbers and colours, and the rotation that takes one
 * direction onto another.
 */
#include <gtest/gtest.h>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

using namespace revline;

TEST(MathTest, EulerRoundTripAndAxes) {
    const Vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 90, 0}, {0, 0, 45}, {10, 20, 30}, {80, 270, 5}};
    for (const Vec3& e : cases) {
        const Vec3 back = eulerFromQuat(quatFromEuler(e));
        const Quat a = quatFromEuler(e), b = quatFromEuler(back);
        // A quaternion and its negative are the same rotation, hence the absolute value. Rotations
        // are compared rather than angles, since one turn can be written as several Euler triples.
        EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
    }
    // Yaw 90 turns forward (+Z) to +X; pitch 90 turns forward to -Y (looking down).
    const Vec3 f1 = quatFromEuler({0, 90, 0}) * kForward;
    EXPECT_NEAR(f1.x, 1, 1e-5f);
    const Vec3 f2 = quatFromEuler({90, 0, 0}) * kForward;
    EXPECT_NEAR(f2.y, -1, 1e-5f);
}

TEST(MathTest, TextForms) {
    EXPECT_EQ(vectorText({0, 1.5f, -3}), "(0.0, 1.5, -3.0)");
    // -0.01 rounds to zero at one decimal, and the minus sign must go with it.
    EXPECT_EQ(vectorText({-0.01f, 0, 0}), "(0.0, 0.0, 0.0)");
    EXPECT_EQ(numberText(210), "210");
    EXPECT_EQ(numberText(2.5f), "2.5");
    EXPECT_EQ(Color::parseHtml("#222222")->toHtml(), "#222222");
    EXPECT_FALSE(Color::parseHtml("#22222"));
    EXPECT_FALSE(Color::parseHtml("#GG2222"));
    const Vec3 from{0, 1, 0}, to{1, 0, 0};
    const Vec3 turned = rotationFromTo(from, to) * from;
    EXPECT_NEAR(turned.x, 1, 1e-5f);
}
