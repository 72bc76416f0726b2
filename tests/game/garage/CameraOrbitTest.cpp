/*
 * Checks the garage camera orbit: pinch zoom, start-up from an existing pose, gliding towards a
 * goal, and angle clamping. The fixture places a camera and a target straight ahead of it, so the
 * orbit has to take its angles and distance from that pose. Tests then feed touches or set goals
 * and step the engine by fixed frame times, which makes the expected numbers exact. The clamping
 * test needs no engine.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>

#include "game/garage/CameraOrbit.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace revline {
namespace {

struct OrbitFixture : ::testing::Test {
    // Declared before the engine because members are initialised in this order: the engine is made
    // from the content, and is destroyed before it.
    test::TempContent content;
    std::unique_ptr<Engine> engine = test::makeEngine(content);
    GameObject* camera = nullptr;
    CameraOrbit* orbit = nullptr;

    // A camera at `pos` with rotation `euler`, orbiting a target `distance` straight ahead.
    void build(Vec3 euler, Vec3 pos = {0, 2, -5}, float distance = 5) {
        // The rotation must be set before the target is placed, because the target's position
        // comes from the camera's forward vector. The target must be assigned before `Init`, which
        // takes the starting distance from the two.
        camera = engine->createObject("Camera");
        camera->transform().setPosition(pos);
        camera->transform().setRotation(quatFromEuler(euler));
        GameObject* target = engine->createObject("Target");
        target->transform().setPosition(pos + camera->transform().forward() * distance);
        orbit = camera->addComponent<CameraOrbit>();
        orbit->target = &target->transform();
        orbit->Init();
    }
};

TEST_F(OrbitFixture, PinchOfOneHundredPixelsInOneFrameAtDistanceFive) {
    build({0, 0, 0});
    engine->input().touchBegin(0, {400, 300});
    engine->input().touchBegin(1, {600, 300});
    // This frame takes in both fingers at rest, 200 pixels apart, so that the next move counts as
    // a pinch of exactly 100 pixels. The assertion after it shows that putting fingers down does
    // not zoom.
    engine->frame(0.02f);
    ASSERT_FLOAT_EQ(orbit->desiredDistance, 5.0f);
    engine->input().touchMove(1, {500, 300});
    engine->frame(0.02f);
    // 100 * 0.02 * 10 * 0.0025 * 5
    EXPECT_NEAR(orbit->desiredDistance, 5.25f, 1e-4f);
    // Fingers moving apart bring the camera closer, in proportion to the distance.
    engine->input().touchMove(1, {600, 300});
    engine->frame(0.02f);
    // The step scales with the current distance: 100 * 0.02 * 10 * 0.0025 * 5.25 = 0.2625, which
    // gives 4.9875 and not the starting 5.
    EXPECT_NEAR(orbit->desiredDistance, 5.25f - 100 * 0.02f * 10 * 0.0025f * 5.25f, 1e-4f);
}

// `name` becomes the suffix of the generated test name, so it must be unique and hold only
// letters, digits and underscores.
struct Pose {
    const char* name;
    Vec3 euler;
};

class OrbitInitPose : public OrbitFixture, public ::testing::WithParamInterface<Pose> {};

// Enabling the orbit must not swing the camera round, whichever way it faces.
TEST_P(OrbitInitPose, EnablingKeepsTheCameraWhereItIs) {
    build(GetParam().euler);
    const Vec3 forward = camera->transform().forward();
    const Vec3 up = camera->transform().up();
    const Vec3 pos = camera->transform().position();
    // A whole second of frames, since a wrong starting angle would show as a slow glide and could
    // pass unnoticed after a single step.
    for (int i = 0; i < 60; ++i) engine->frame(1.0f / 60);
    EXPECT_NEAR(glm::length(camera->transform().forward() - forward), 0, 1e-4);
    EXPECT_NEAR(glm::length(camera->transform().up() - up), 0, 1e-4);
    EXPECT_NEAR(glm::length(camera->transform().position() - pos), 0, 1e-3);
    EXPECT_NEAR(orbit->distance, 5, 1e-4);
}

// The poses cover pitch up and down and yaw to both sides, including 200 degrees, which is past a
// half turn.
INSTANTIATE_TEST_SUITE_P(Cases, OrbitInitPose,
                         ::testing::Values(Pose{"ahead", {0, 0, 0}}, Pose{"down_right", {20, 35, 0}},
                                           Pose{"turned_left", {10, -60, 0}}, Pose{"looking_up", {-25, 0, 0}},
                                           Pose{"behind", {15, 200, 0}}, Pose{"up_left_behind", {-30, -150, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrbitFixture, RotationAndDistanceGlideAtTheDampeningRate) {
    build({0, 0, 0});
    engine->frame(0.02f);  // the first activation initialises once more
    // Both goals are set after the frame above, because initialising again could replace them with
    // values taken from the pose.
    orbit->xDeg = 90;
    orbit->desiredDistance = 10;
    engine->frame(0.02f);
    // One step of 0.02 * 5 = 10 % of the way.
    EXPECT_NEAR(orbit->currentDistance, 5.5f, 1e-4f);
    // The angle between the new view direction and the starting one. Rounding can push the dot
    // product of two unit vectors just past 1, where `acos` returns NaN, hence the clamp.
    const float turned =
        glm::degrees(std::acos(std::clamp(glm::dot(camera->transform().forward(), kForward), -1.0f, 1.0f)));
    // Ten per cent of 90 degrees is 9; the wide bounds leave room for the way the rotation is
    // interpolated.
    EXPECT_GT(turned, 5.0f);
    EXPECT_LT(turned, 15.0f);
    // Each step leaves 90 % of the gap, so after 400 steps nothing measurable remains of it.
    for (int i = 0; i < 400; ++i) engine->frame(0.02f);
    EXPECT_NEAR(orbit->currentDistance, 10, 1e-3);
    EXPECT_NEAR(glm::length(camera->transform().forward() - kRight), 0, 1e-3);
    // The camera stays on the far side of the target at the orbit distance.
    const Vec3 target = orbit->target->position();
    EXPECT_NEAR(glm::length(target - camera->transform().position()), 10, 1e-3);
}

struct AngleCase {
    float in, min, max, out;
};

TEST(CameraOrbitClampAngle, BringsBackOneTurnThenClamps) {
    // One turn at most is added or removed, and then the limits apply: -370 becomes -10, while
    // -720 becomes -360 and is clamped to -80. Exactly 360 is not turned back to 0 but clamped to
    // 80.
    const AngleCase cases[] = {
        {45, -80, 80, 45},  {100, -80, 80, 80},   {-100, -80, 80, -80}, {-370, -80, 80, -10},
        {370, -80, 80, 10}, {-720, -80, 80, -80}, {720, -80, 80, 80},   {360, -80, 80, 80},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(CameraOrbit::clampAngle(c.in, c.min, c.max), c.out) << c.in;
}

}  // namespace
}  // namespace revline
