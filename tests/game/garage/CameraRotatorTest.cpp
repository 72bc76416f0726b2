/*
 * Spins a tilted rig with CameraRotator for a fixed time and checks that its own up stays put
 * while its forward turns.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "game/garage/CameraRotator.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace revline {
namespace {

TEST(CameraRotator, SpinsAboutItsOwnVerticalAxisAtItsSpeed) {
    test::TempContent content;
    auto engine = test::makeEngine(content);
    GameObject* rig = engine->createObject("Rig");
    rig->transform().setRotation(quatFromEuler({0, 0, 30}));  // tilted: its own up is not the world's
    auto* r = rig->addComponent<CameraRotator>();
    r->speed = 45;
    const Vec3 up = rig->transform().up();
    const Vec3 forward = rig->transform().forward();
    // 100 frames of 0.02 s at 45 degrees a second make 90 degrees.
    for (int i = 0; i < 100; ++i) engine->frame(0.02f);
    EXPECT_NEAR(glm::length(rig->transform().up() - up), 0, 1e-4);
    const Quat want = rig->transform().rotation();
    // Multiplying the yaw on the right turns about the rig's tilted axis; on the left it would
    // turn about the world's.
    const Quat expected = quatFromEuler({0, 0, 30}) * quatFromEuler({0, 90, 0});
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::abs(glm::dot(want, expected)), 1, 1e-4);
    EXPECT_NEAR(glm::dot(rig->transform().forward(), forward), 0, 1e-3);
}

}  // namespace
}  // namespace revline
