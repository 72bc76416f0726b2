/*
 * Drives a raycast vehicle over flat ground in a small physics world and checks what a driver
 * would notice: rest, gears, speed limits, braking, steering, walls and a car on its roof. Most
 * tests build a fixture that owns a world and one settled car, set an input, step the world and
 * then read the car or its chassis body. The input stays in force until the next one is set, and
 * the car moves only when its world is stepped. The lifetime test builds world and car by hand,
 * because it destroys them in different orders.
 */
#include "engine/physics/RaycastVehicle.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/physics/PhysicsWorld.h"

namespace revline::physics {
namespace {

using test::addGround;
using test::kStep;

// One world with ground and one car, already at rest when the constructor returns. The gear
// callback captures this, so a fixture must stay where it was built.
struct CarOnFlat {
    explicit CarOnFlat(VehicleSettings s = {}) {
        addGround(world);
        // The identity rotation faces the car along +Z, which is why the tests read distance
        // driven from z. 42 is the user id that RestsOnItsWheels reads back from the body.
        car = std::make_unique<RaycastVehicle>(world, s, glm::vec3(0, 1, 0), glm::quat(1, 0, 0, 0), 42);
        car->setGearChangedCallback([this](int from, int to) { shifts.emplace_back(from, to); });
        drive({}, 1.0f);  // settle on the springs
    }

    // Steps for the given time and returns the largest forward speed seen.
    float drive(const VehicleInput& in, float seconds) {
        car->setInput(in);
        // Starts far below any real speed, so a car that only rolls backwards still reports its
        // own largest value, such as -2, and not 0.
        float fastest = -1e9f;
        // Adding a half rounds to the nearest step, since a quotient just under a whole number
        // would otherwise lose one. Asking for kStep seconds gives int(1.5), exactly one step.
        for (int i = 0; i < int(seconds / kStep + 0.5f); ++i) {
            world.step(kStep);
            fastest = std::max(fastest, car->forwardSpeed());
        }
        return fastest;
    }

    // Steps until the condition holds; false if it never did within the time.
    template <class Pred>
    bool driveUntil(const VehicleInput& in, float seconds, Pred done) {
        car->setInput(in);
        for (int i = 0; i < int(seconds / kStep + 0.5f); ++i) {
            // The condition is looked at only after a step, so at least one step runs even if it
            // held beforehand. On success the input is still set and the car is left in the state
            // that met the condition.
            world.step(kStep);
            if (done()) return true;
        }
        return false;
    }

    glm::vec3 position() const { return world.position(car->chassis()); }

    // Declared before the car, so it is destroyed after it and the car can still reach its world
    // while going away.
    PhysicsWorld world;
    std::unique_ptr<RaycastVehicle> car;
    std::vector<std::pair<int, int>> shifts;
};

// The fields are throttle, brake, steer and handbrake, in that order.
constexpr VehicleInput kThrottle{1.0f, 0.0f, 0.0f, 0.0f};
constexpr VehicleInput kBrake{0.0f, 1.0f, 0.0f, 0.0f};

// Driven at a barrier, fast or slow, head on or at an angle, a car stops or glances off: its springs
// find no ground on the barrier and its push does not tip the car onto its nose or its side.
TEST(RaycastVehicle, ACarDrivenIntoAWallNeitherClimbsItNorTips) {
    struct Case {
        float speed;  // m/s
        float angle;  // degrees off head on
    };
    for (const Case c : {Case{12, 0}, Case{34, 0}, Case{34, 30}, Case{34, 60}, Case{20, 45}}) {
        SCOPED_TRACE(testing::Message() << c.speed << " m/s, " << c.angle << " degrees");
        VehicleSettings body;  // as the game's cars: a box well above a low centre of mass
        body.chassisHalfExtents = {0.9f, 0.4f, 2.1f};
        body.chassisLift = 0.85f;
        CarOnFlat t(body);
        BodyDesc wall;
        wall.type = BodyType::Static;
        // With these half extents around x = 30 and y = 5, the near face stands at x = 29 and the
        // wall rises from 0 to 10.
        wall.shape = ShapeDesc::box({1, 5, 50});
        wall.position = {30, 5, 0};
        wall.friction = 0.1f;
        wall.restitution = 0.3f;
        t.world.createBody(wall);
        // A yaw of 90 degrees turns +Z to +X, straight at the wall. At 30 degrees off, the yaw is
        // 60 and the car heads along (0.87, 0, 0.5).
        const glm::quat heading = glm::angleAxis(glm::radians(90.0f - c.angle), glm::vec3(0, 1, 0));
        // Places the car 25 m from the face measured along its path. At 60 degrees that is 12.5 m
        // straight across, so x = 16.5. The height is the settled one, so the car does not drop at
        // the start.
        t.car->reset({30 - 1 - 25 * std::cos(glm::radians(c.angle)), t.position().y, 0}, heading);
        // Must follow the reset, which leaves the car at rest.
        t.world.setLinearVelocity(t.car->chassis(), heading * glm::vec3(0, 0, c.speed));
        t.car->setInput(kThrottle);
        const float y0 = t.position().y;
        float steepest = 0, highest = y0;
        for (int i = 0; i < 200; ++i) {
            t.world.step(kStep);
            const glm::vec3 up = t.world.rotation(t.car->chassis()) * glm::vec3(0, 1, 0);
            // up.y is the cosine of the tilt, so 35 degrees is about 0.82. Rounding can push it
            // just past 1, where acos gives NaN, and std::max would then silently keep the old
            // value; hence the clamp.
            steepest = std::max(steepest, glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f))));
            highest = std::max(highest, t.position().y);
        }
        EXPECT_LT(steepest, 35.0f) << "tipped";
        EXPECT_LT(highest - y0, 0.5f) << "climbed";
        EXPECT_LT(t.position().x, 29.0f) << "went through";
    }
}

// On its wheels the springs keep a car awake; on its roof it falls asleep like any still thing,
// stopped (no speed left over from the springs' bookkeeping), and the driver's first input wakes it.
TEST(RaycastVehicle, ACarOnItsRoofSleepsStoppedAndWakesForTheDriver) {
    CarOnFlat t;
    t.drive({}, 3.0f);
    EXPECT_FALSE(t.world.asleep(t.car->chassis()));
    // Half a turn about Z, the car's long axis, puts the wheels in the air.
    t.car->reset({0, 1.5f, 0}, glm::angleAxis(3.14159265f, glm::vec3(0, 0, 1)));
    t.drive({}, 4.0f);
    ASSERT_TRUE(t.world.asleep(t.car->chassis()));
    EXPECT_EQ(t.world.linearVelocity(t.car->chassis()), glm::vec3(0.0f));
    EXPECT_EQ(t.car->speed(), 0.0f);
    // A single step with throttle has to be enough to wake it.
    t.drive(kThrottle, kStep);
    EXPECT_FALSE(t.world.asleep(t.car->chassis()));
}

TEST(RaycastVehicle, RestsOnItsWheels) {
    CarOnFlat t;
    EXPECT_EQ(t.car->wheelCount(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const WheelState w = t.car->wheel(i);
        EXPECT_TRUE(w.grounded) << i;
        EXPECT_NEAR(w.position.y, t.car->settings().wheelRadius, 0.01f) << i;
    }
    // Front left is at -X and +Z in the chassis frame.
    EXPECT_LT(t.car->wheel(0).position.x, 0.0f);
    EXPECT_GT(t.car->wheel(0).position.z, 0.0f);
    // Index 3 is the opposite corner, back right. World signs serve as chassis signs here because
    // the car stands unturned near the origin.
    EXPECT_GT(t.car->wheel(3).position.x, 0.0f);
    EXPECT_LT(t.car->wheel(3).position.z, 0.0f);
    EXPECT_LT(t.car->speed(), 0.05f);
    // Gear 0 is first gear and -1 is reverse.
    EXPECT_EQ(t.car->gear(), 0);
    EXPECT_FLOAT_EQ(t.car->rpm(), t.car->settings().idleRpm);
    EXPECT_FLOAT_EQ(t.car->normalizedRevs(), 0.0f);
    EXPECT_EQ(t.world.userId(t.car->chassis()), 42u);
}

TEST(RaycastVehicle, AcceleratesShiftingUpThroughEveryGearInOrder) {
    VehicleSettings s;
    s.topSpeed = 70.0f;
    CarOnFlat t(s);
    float previous = 0.0f;
    float revsPeak = 0.0f;
    for (int second = 0; second < 40; ++second) {
        t.drive(kThrottle, 1.0f);
        // Only the first eight seconds must each gain speed; later the car may level off.
        if (second < 8) {
            EXPECT_GT(t.car->forwardSpeed(), previous) << "second " << second;
        }
        previous = t.car->forwardSpeed();
        revsPeak = std::max(revsPeak, t.car->normalizedRevs());
    }
    // Comparing the whole list also rules out any shift down and up again on the way.
    const std::vector<std::pair<int, int>> expected = {{0, 1}, {1, 2}, {2, 3}, {3, 4}};
    EXPECT_EQ(t.shifts, expected);
    EXPECT_EQ(t.car->gearChangeCount(), 4);
    EXPECT_EQ(t.car->gear(), 4);
    EXPECT_GT(t.position().z, 500.0f);
    EXPECT_NEAR(t.position().x, 0.0f, 0.5f);  // straight line
    EXPECT_GT(revsPeak, 0.7f);
    EXPECT_LE(revsPeak, 1.0f);
}

TEST(RaycastVehicle, HeldToItsTopSpeedBothWays) {
    struct Case {
        float topSpeed;
        float reverseTopSpeed;
    };
    for (const Case c : {Case{20.0f, 5.0f}, Case{45.0f, 9.0f}}) {
        SCOPED_TRACE(c.topSpeed);
        VehicleSettings s;
        s.topSpeed = c.topSpeed;
        s.reverseTopSpeed = c.reverseTopSpeed;
        CarOnFlat t(s);
        const float fastest = t.drive(kThrottle, 30.0f);
        EXPECT_LE(fastest, c.topSpeed + 1e-3f);
        EXPECT_GT(t.car->forwardSpeed(), c.topSpeed - 0.5f);
        EXPECT_LE(t.car->speed(), c.topSpeed + 0.05f);

        // Under a held brake the car first slows, then selects reverse, so the same pedal drives
        // the backward half.
        ASSERT_TRUE(t.driveUntil(kBrake, 20.0f, [&] { return t.car->gear() == -1; }));
        float slowest = 0.0f;
        t.car->setInput(kBrake);
        for (int i = 0; i < 1000; ++i) {
            t.world.step(kStep);
            slowest = std::min(slowest, t.car->forwardSpeed());
        }
        // For a reverse limit of 5 the lowest speed must lie between -5.001 and -4.5: the limit is
        // reached but not passed.
        EXPECT_GE(slowest, -c.reverseTopSpeed - 1e-3f);
        EXPECT_LT(slowest, -c.reverseTopSpeed + 0.5f);
    }
}

TEST(RaycastVehicle, BrakesToRestInAPlausibleDistance) {
    CarOnFlat t;
    ASSERT_TRUE(t.driveUntil(kThrottle, 10.0f, [&] { return t.car->forwardSpeed() >= 25.0f; }));
    const float startZ = t.position().z;
    // Read back rather than taken as 25, since the step that crosses the threshold may overshoot
    // it. At exactly 25 m/s the bounds below come to about 19.9 m and 53.1 m.
    const float v = t.car->forwardSpeed();
    // Stops short of zero because a brake held at standstill goes on to select reverse.
    ASSERT_TRUE(t.driveUntil(kBrake, 10.0f, [&] { return t.car->forwardSpeed() < 0.5f; }));
    const float distance = t.position().z - startZ;
    // Between 0.6 g and 1.6 g of average deceleration.
    EXPECT_GT(distance, v * v / (2.0f * 1.6f * 9.81f));
    EXPECT_LT(distance, v * v / (2.0f * 0.6f * 9.81f));
    // Let go: it settles rather than creeping either way.
    t.drive({}, 2.0f);
    EXPECT_LT(t.car->speed(), 0.05f);
}

TEST(RaycastVehicle, HoldingBrakeAtStandstillReversesAndThrottleReturnsToFirst) {
    CarOnFlat t;
    t.drive(kThrottle, 3.0f);
    // Drops the upshifts, so what is recorded from here on comes from braking and reversing.
    t.shifts.clear();
    // Braking from speed does not reverse until the car has all but stopped.
    ASSERT_TRUE(t.driveUntil(kBrake, 10.0f, [&] { return t.car->gear() == -1; }));
    EXPECT_LT(std::abs(t.car->forwardSpeed()), t.car->settings().reverseEngageSpeed);
    const float zAtStop = t.position().z;
    ASSERT_TRUE(t.driveUntil(kBrake, 5.0f, [&] { return t.car->forwardSpeed() < -1.0f; }));
    t.drive(kBrake, 2.0f);
    EXPECT_LT(t.position().z, zAtStop - 1.0f);
    EXPECT_EQ(t.car->gear(), -1);
    EXPECT_EQ(t.shifts.back(), std::make_pair(0, -1));

    // Throttle while rolling back brakes first, then selects first gear and drives off.
    ASSERT_TRUE(t.driveUntil(kThrottle, 10.0f, [&] { return t.car->gear() == 0; }));
    // First gear may come back only once the backward roll is slower than the engage speed.
    EXPECT_GT(t.car->forwardSpeed(), -t.car->settings().reverseEngageSpeed);
    EXPECT_EQ(t.shifts.back(), std::make_pair(-1, 0));
    t.drive(kThrottle, 2.0f);
    EXPECT_GT(t.car->forwardSpeed(), 5.0f);
}

TEST(RaycastVehicle, SteersTowardTheSideAsked) {
    struct Case {
        float steer;
        float sign;
    };
    for (const Case c : {Case{1.0f, 1.0f}, Case{-1.0f, -1.0f}, Case{0.0f, 0.0f}}) {
        SCOPED_TRACE(c.steer);
        CarOnFlat t;
        t.drive({0.5f, 0.0f, c.steer, 0.0f}, 4.0f);
        const float x = t.position().x;
        // Steering straight needs its own check, as x times a sign of 0 could never exceed 3. For
        // the other two the sign folds left and right together: x = -5 with sign -1 counts as 5.
        if (c.sign == 0.0f) {
            EXPECT_NEAR(x, 0.0f, 0.1f);
        } else {
            EXPECT_GT(x * c.sign, 3.0f);
            EXPECT_GT(t.car->wheel(0).steerAngle * c.sign, 0.0f);
        }
        EXPECT_NEAR(t.position().y, 0.54f, 0.15f);  // still upright on its wheels
    }
}

TEST(RaycastVehicle, HandbrakeSlowsTheCarWithoutTheFootBrake) {
    // Each car has its own world and the same first three seconds, so the gap at the end comes
    // from the handbrake alone.
    CarOnFlat coasting, handbraked;
    coasting.drive(kThrottle, 3.0f);
    handbraked.drive(kThrottle, 3.0f);
    coasting.drive({}, 2.0f);
    handbraked.drive({0, 0, 0, 1}, 2.0f);
    EXPECT_LT(handbraked.car->forwardSpeed(), coasting.car->forwardSpeed() - 5.0f);
}

TEST(RaycastVehicle, SameInputsGiveTheSameRun) {
    auto run = [] {
        CarOnFlat t;
        t.drive({1.0f, 0.0f, 0.3f, 0.0f}, 3.0f);
        t.drive({0.0f, 1.0f, -0.5f, 0.5f}, 2.0f);
        t.drive({0.7f, 0.0f, 1.0f, 0.0f}, 2.0f);
        return std::make_pair(t.position(), t.car->rpm());
    };
    const auto a = run();
    const auto b = run();
    // Exact equality, with no tolerance: a fresh world given the same inputs must repeat every bit
    // of the result.
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.second, b.second);
}

TEST(RaycastVehicle, TorqueMultiplierAndDisablingChangeTheDrive) {
    CarOnFlat plain, boosted, off;
    boosted.car->setTorqueMultiplier(1.5f);
    // A disabled car must ignore the throttle and stay where it settled.
    off.car->setEnabled(false);
    plain.drive(kThrottle, 1.5f);
    boosted.drive(kThrottle, 1.5f);
    off.drive(kThrottle, 1.5f);
    EXPECT_GT(boosted.car->forwardSpeed(), plain.car->forwardSpeed() + 0.5f);
    EXPECT_LT(off.car->speed(), 0.05f);
}

TEST(RaycastVehicle, SurvivesItsWorldOrChassisGoingFirst) {
    {
        auto world = std::make_unique<PhysicsWorld>();
        addGround(*world);
        RaycastVehicle car(*world, {}, {0, 1, 0}, glm::quat(1, 0, 0, 0));
        world->step(kStep);
        // The world goes while the car is still in scope. From then on the car must report itself
        // detached, accept input and read a speed of zero.
        world.reset();
        EXPECT_FALSE(car.attached());
        car.setInput(kThrottle);
        EXPECT_EQ(car.speed(), 0.0f);
    }
    {
        PhysicsWorld world;
        addGround(world);
        RaycastVehicle car(world, {}, {0, 1, 0}, glm::quat(1, 0, 0, 0));
        world.destroy(car.chassis());
        EXPECT_FALSE(car.attached());
        // Stepping after the chassis is gone checks that the car left behind does not disturb the
        // world. The one object remaining is the ground.
        world.step(kStep);
        EXPECT_EQ(world.objectCount(), 1u);
    }
    {
        PhysicsWorld world;
        addGround(world);
        { RaycastVehicle car(world, {}, {0, 1, 0}, glm::quat(1, 0, 0, 0)); }
        // The car's destructor has taken its chassis out of the world, leaving the ground.
        EXPECT_EQ(world.objectCount(), 1u);
        world.step(kStep);
    }
}

TEST(RaycastVehicle, ResetPutsTheCarBackAtRestInFirst) {
    CarOnFlat t;
    t.drive(kThrottle, 5.0f);
    const glm::quat facingX = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    t.car->reset({10, 1, 10}, facingX);
    EXPECT_EQ(t.car->gear(), 0);
    // Checked before any step, so the reset itself must clear the speed.
    EXPECT_EQ(t.car->speed(), 0.0f);
    t.drive(kThrottle, 2.0f);
    // +90 degrees about Y faces +X.
    EXPECT_GT(t.position().x, 15.0f);
    // It set off from z = 10, so it has driven straight along its new heading.
    EXPECT_NEAR(t.position().z, 10.0f, 0.5f);
    EXPECT_GT(t.car->forwardSpeed(), 5.0f);
}

}  // namespace
}  // namespace revline::physics
