/*
 * Drives the vehicle controllers on a flat road and checks how they move, shift, sound and respond
 * to their settings. Each test builds a Road, which holds an engine with physics and a ground box,
 * puts a car on it, overrides the input axes and steps time in fixed 0.02 second frames. Most let
 * the car settle before giving it throttle. Checks read speed, gear, pitch or position, mostly as
 * bounds, while pausing and repeatability are compared exactly.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefsStore.h"
#include "platform/vehicles/ArcadeVehicleAudio.h"
#include "platform/vehicles/ArcadeVehicleController.h"
#include "platform/vehicles/MobileCarController.h"
#include "platform/vehicles/StandardCarController.h"
#include "platform/vehicles/StandardCarEngineAudio.h"
#include "platform/vehicles/VehiclePhysicsKit.h"

namespace revline {

// Stands in for an exhaust: counts the flames it is asked for by name.
class TestFlameCounter : public Component {
public:
    int flames = 0;
    void EmitFlame() { ++flames; }
};

}  // namespace revline

using revline::TestFlameCounter;
// Registers EmitFlame under its name, so a controller can trigger it through a reference without
// knowing this type. The macro stands at global scope, which is why the using declaration above
// brings in the bare class name.
REVLINE_COMPONENT(TestFlameCounter, op("EmitFlame", &TestFlameCounter::EmitFlame))

namespace revline {
namespace {

// Fifty frames a second, so 1500 frames are 30 seconds.
constexpr float kFrame = 0.02f;

struct Road {
    Road() {
        installPhysics(engine);
        GameObject* ground = engine.createObject("Ground");
        // The box is 1 high, so centring it at -0.5 puts its top at y = 0. It reaches 2000 metres
        // from the origin each way, while 30 seconds at 130 mph, about 58 metres a second, cover
        // less than 1750.
        ground->transform().setLocalPosition({0, -0.5f, 0});
        ground->addComponent<BoxCollider>()->setSize({4000, 1, 4000});
    }

    // Creates the object slightly above the road, so a car needs a moment to settle before its
    // position or speed means much.
    template <class T>
    T* car(const std::string& name = "Car") {
        GameObject* o = engine.createObject(name);
        o->transform().setLocalPosition({0, 0.3f, 0});
        return o->addComponent<T>();
    }

    // The overrides stay until the next call. Leaving out the second argument also centres the
    // steering, so axis(0) lets go of everything.
    void axis(float vertical, float horizontal = 0) {
        engine.input().setAxisOverride("Vertical", vertical);
        engine.input().setAxisOverride("Horizontal", horizontal);
    }

    // Adding 0.5 rounds to the nearest frame: 0.5 seconds is 25 frames, and run(kFrame) is exactly
    // one.
    void run(float seconds) {
        for (int i = 0; i < int(seconds / kFrame + 0.5f); ++i) engine.frame(kFrame);
    }

    // Tests the condition after each frame, never before the first, and returns false when the
    // time runs out. Callers assert on the result so that a timeout stops the test.
    template <class Pred>
    bool runUntil(float seconds, Pred done) {
        for (int i = 0; i < int(seconds / kFrame + 0.5f); ++i) {
            engine.frame(kFrame);
            if (done()) return true;
        }
        return false;
    }

    Engine engine{"", nullptr};
};

TEST(StandardCarController, DrivesOnTheVerticalAxisShiftingUpWithAFlameEachChange) {
    Road road;
    auto* car = road.car<StandardCarController>();
    car->topSpeed = 130;
    car->fullTorqueOverAllWheels = 4000;
    auto* exhaust = road.engine.createObject("Exhaust")->addComponent<TestFlameCounter>();
    car->Exhaust = exhaust;
    road.run(1.0f);
    EXPECT_TRUE(car->initialized());
    EXPECT_NE(car->rigidbody(), nullptr);
    EXPECT_LT(car->currentSpeed(), 0.2f);
    const float restY = car->transform().position().y;
    EXPECT_NEAR(restY, 0.0f, 0.1f);  // the object rides at road level

    road.axis(1);
    // Records each new gear as it appears, so a skipped gear or a shift back down would change the
    // list.
    std::vector<int> gears{car->currentGear()};
    for (int i = 0; i < 1500; ++i) {
        road.engine.frame(kFrame);
        if (car->currentGear() != gears.back()) gears.push_back(car->currentGear());
    }
    EXPECT_EQ(gears, (std::vector<int>{0, 1, 2, 3, 4}));
    // Going from gear 0 to 4 is four changes, with one flame for each.
    EXPECT_EQ(exhaust->flames, 4);
    EXPECT_GT(car->transform().position().z, 300.0f);
    EXPECT_LE(car->currentSpeed(), 130.0f + 0.05f);
    EXPECT_GT(car->currentSpeed(), 125.0f);
    // The car drives straight along z, so its z velocity converted to miles per hour must agree
    // with the reported speed.
    EXPECT_NEAR(car->currentSpeed(), car->rigidbody()->velocity().z * StandardCarController::kMphPerMetrePerSecond,
                0.5f);

    // Braking to a stop shifts down; each change, down as well as up, is one flame.
    road.axis(-1);
    ASSERT_TRUE(road.runUntil(30.0f, [&] { return car->currentGear() == -1; }));
    road.run(0.1f);
    EXPECT_EQ(exhaust->flames, car->gearChanges());
    // Four changes up, then 3, 2, 1, 0 and -1 on the way down, make nine.
    EXPECT_GT(exhaust->flames, 8);
}

TEST(StandardCarController, ReportsReversingAndKeepsSpeedPositive) {
    Road road;
    auto* car = road.car<StandardCarController>();
    road.run(0.5f);
    road.axis(-1);
    ASSERT_TRUE(road.runUntil(10.0f, [&] { return car->reversing(); }));
    EXPECT_EQ(car->currentGear(), -1);
    // Reversing is reported once the car moves backwards faster than 1 metre a second. That is
    // about 2.24 mph, hence the 2.2 on the next line, where the speed is positive although the
    // motion is backwards.
    EXPECT_LT(car->forwardSpeed(), -1.0f);
    EXPECT_GT(car->currentSpeed(), 2.2f);
    EXPECT_FLOAT_EQ(car->currentSpeed(), car->speed() * 2.2369363f);
    EXPECT_LT(car->transform().position().z, -0.1f);

    // With the pedals released the car slows, and the flag must clear once it is back within 1
    // metre a second.
    road.axis(0);
    ASSERT_TRUE(road.runUntil(10.0f, [&] { return !car->reversing(); }));
    EXPECT_GE(car->forwardSpeed(), -1.0f);
    // An empty exhaust reference is simply skipped.
    road.axis(1);
    road.run(4.0f);
    EXPECT_GT(car->gearChanges(), 1);
}

TEST(StandardCarEngineAudio, PitchClimbsWithTheRevs) {
    Road road;
    auto* car = road.car<StandardCarController>();
    auto* audio = car->gameObject().addComponent<StandardCarEngineAudio>();
    audio->pitchMultiplier = 0.5f;
    // Added after the audio component, which must still find it by the time the car has settled.
    auto* source = car->gameObject().addComponent<AudioSource>();
    road.run(0.5f);
    EXPECT_FLOAT_EQ(source->pitch, 0.5f * StandardCarEngineAudio::kLowPitch);
    road.axis(1);
    road.run(2.0f);
    EXPECT_GT(car->normalizedRevs(), 0.1f);
    // Before the multiplier, pitch runs from 1 at no revs to 6 at full revs. Half revs would give
    // 0.5 * (1 + 2.5) = 1.75.
    EXPECT_NEAR(source->pitch, 0.5f * (1.0f + 5.0f * car->normalizedRevs()), 0.3f);
}

// The object's name forms the keys: "Car" reads "Car_MaximumSpeed" with an underscore but "CarNOS"
// without one. Each expected value is either the saved one or, where nothing is saved, the one set
// on the component.
TEST(MobileCarController, LoadsSavedStatisticsForItsName) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, float>> floats;
        std::vector<std::pair<std::string, int>> ints;
        float maxSpeed, brake, torque;
        bool nos, turbo;
    };
    const std::vector<Case> cases = {
        {"nothing saved keeps the scene's values", {}, {}, 160, 4000, 300, true, false},
        {"everything saved",
         {{"Car_MaximumSpeed", 210}, {"Car_MaximumBrake", 5000}, {"Car_MaximumTorque", 520}},
         {{"CarNOS", 1}, {"CarTurbo", 1}},
         210,
         5000,
         520,
         true,
         true},
        {"flags other than 1 are off", {}, {{"CarNOS", 2}, {"CarTurbo", 0}}, 160, 4000, 300, false, false},
        {"another car's keys are ignored",
         {{"Truck_MaximumSpeed", 90}},
         {{"TruckTurbo", 1}},
         160,
         4000,
         300,
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case, so preferences from one row cannot reach the next.
        Road road;
        for (auto& [k, v] : c.floats) road.engine.prefs().setFloat(k, v);
        for (auto& [k, v] : c.ints) road.engine.prefs().setInt(k, v);
        GameObject* o = road.engine.createObject("Car");
        auto* car = o->addComponent<MobileCarController>();
        // Set before the first frame, as scene data would be. Saved statistics are applied on
        // activation and replace these, so the order matters.
        car->maxSpeed = 160;
        car->brakeTorque = 4000;
        car->engineTorque = 300;
        car->useNOS = true;
        road.run(kFrame);  // first activation
        EXPECT_FLOAT_EQ(car->maxSpeed, c.maxSpeed);
        EXPECT_FLOAT_EQ(car->brakeTorque, c.brake);
        EXPECT_FLOAT_EQ(car->engineTorque, c.torque);
        EXPECT_EQ(car->useNOS, c.nos);
        EXPECT_EQ(car->useTurbo, c.turbo);
    }
}

TEST(MobileCarController, IsHeldToMaxSpeedAndBoostedByTurboAndNos) {
    // Returns the speed two seconds after the throttle opens and the highest speed over the
    // following 20 seconds. The first shows the boost in acceleration, the second the limit.
    auto launch = [](bool turbo, bool nos) {
        Road road;
        auto* car = road.car<MobileCarController>();
        car->maxSpeed = 120;
        car->useTurbo = turbo;
        car->useNOS = nos;
        road.run(0.5f);
        road.axis(1);
        // Setting useNOS only fits the boost; it has to be triggered as well, here just as the car
        // sets off.
        if (nos) car->UseNOS();
        road.run(2.0f);
        const float early = car->currentSpeed();
        float fastest = 0;
        for (int i = 0; i < 1000; ++i) {
            road.engine.frame(kFrame);
            fastest = std::max(fastest, car->currentSpeed());
        }
        return std::make_pair(early, fastest);
    };
    const auto plain = launch(false, false);
    const auto turbo = launch(true, false);
    const auto nos = launch(false, true);
    EXPECT_GT(turbo.first, plain.first + 2.0f);
    EXPECT_GT(nos.first, turbo.first);
    // A tenth of a percent is allowed over the limit, so 120 may read up to 120.12.
    EXPECT_LE(plain.second, 120.0f * 1.001f);
    EXPECT_GT(plain.second, 115.0f);
    // The boost raises the limit as well as the acceleration, by the factor kNosTopSpeedGain.
    EXPECT_LE(nos.second, 120.0f * MobileCarController::kNosTopSpeedGain * 1.001f);
}

TEST(MobileCarController, SteeringModeIsPerEngineAndPicksTheControlsShown) {
    // Two engines side by side: a mode set on one must not show up on the other, which a global
    // setting would fail.
    Road a, b;
    EXPECT_EQ(MobileCarController::steeringMode(a.engine), SteeringMode::TouchButtons);
    MobileCarController::setSteeringMode(a.engine, SteeringMode::SteeringWheel);
    EXPECT_EQ(MobileCarController::steeringMode(a.engine), SteeringMode::SteeringWheel);
    EXPECT_EQ(MobileCarController::steeringMode(b.engine), SteeringMode::TouchButtons);

    auto* car = a.car<MobileCarController>();
    GameObject* buttons = a.engine.createObject("Buttons");
    GameObject* tilt = a.engine.createObject("Tilt");
    GameObject* wheel = a.engine.createObject("Wheel");
    car->touchButtonsUI = buttons;
    car->tiltUI = tilt;
    car->steeringWheelUI = wheel;
    // The mode was chosen before this car existed, and its first frame must already show the
    // matching controls and hide the other two.
    a.run(kFrame);
    EXPECT_FALSE(buttons->activeSelf());
    EXPECT_FALSE(tilt->activeSelf());
    EXPECT_TRUE(wheel->activeSelf());
    // A change while the car is running takes effect on its next frame, with no call on the car
    // itself.
    MobileCarController::setSteeringMode(a.engine, SteeringMode::Tilt);
    a.run(kFrame);
    EXPECT_TRUE(tilt->activeSelf());
    EXPECT_FALSE(wheel->activeSelf());

    const TypeInfo* info = TypeRegistry::instance().find("MobileCarController");
    ASSERT_NE(info, nullptr);
    // These fields must be reachable by name through reflection, which a rename would break.
    for (const char* f : {"maxSpeed", "brakeTorque", "engineTorque", "useNOS", "useTurbo", "inputEnabled"})
        EXPECT_NE(info->findField(f) ? info->findField(f) : nullptr, nullptr) << f;
}

TEST(ArcadeVehicleController, PedalFieldsFollowInputOrDriveOnTheirOwn) {
    Road road;
    auto* car = road.car<ArcadeVehicleController>();
    car->maxForwardSpeed = 20;
    auto* audio = car->gameObject().addComponent<ArcadeVehicleAudio>();
    auto* source = car->gameObject().addComponent<AudioSource>();
    // Assigned before the first frame runs, so the audio has its source from the start.
    audio->engineSource = source;
    road.axis(1);
    road.engine.input().setKey("space", true);
    // While input is enabled the controller writes the pedal fields itself: a vertical axis of 1
    // becomes full throttle with no brake, and space becomes the handbrake.
    road.run(kFrame * 2);
    EXPECT_FLOAT_EQ(car->throttleInput, 1.0f);
    EXPECT_FLOAT_EQ(car->brakeInput, 0.0f);
    EXPECT_FLOAT_EQ(car->handbrakeInput, 1.0f);
    road.engine.input().setKey("space", false);
    float fastest = 0;
    for (int i = 0; i < 1000; ++i) {
        road.engine.frame(kFrame);
        fastest = std::max(fastest, car->speed());
    }
    EXPECT_LE(fastest, 20.0f + 0.05f);
    EXPECT_GT(car->speed(), 19.0f);
    EXPECT_GT(audio->engineRPM(), 0.0f);
    EXPECT_LE(audio->engineRPM(), audio->maxRPM);
    EXPECT_GT(source->pitch, ArcadeVehicleAudio::kIdlePitch);

    // Input off: the fields are the controls.
    road.axis(0);
    // From here the controller leaves the fields alone, so the values set below stay in force
    // until the test changes them.
    car->inputEnabled = false;
    car->throttleInput = 0;
    car->brakeInput = 1;
    // The brake is held past the stop, where it turns into reverse drive and the audio reports
    // gear -1.
    ASSERT_TRUE(road.runUntil(20.0f, [&] { return audio->gear() == -1; }));
    road.run(2.0f);
    EXPECT_LT(car->forwardSpeed(), -1.0f);
    EXPECT_FLOAT_EQ(car->brakeInput, 1.0f);
}

TEST(VehiclePhysicsKit, PausingHoldsTheCarWhereItIs) {
    Road road;
    auto* kit = road.car<VehiclePhysicsKit>();
    EXPECT_FALSE(kit->initialized());
    road.run(0.5f);
    EXPECT_TRUE(kit->initialized());
    ASSERT_NE(kit->rigidbody(), nullptr);
    road.axis(1);
    road.run(2.0f);
    const Vec3 movingAt = kit->transform().position();
    EXPECT_GT(movingAt.z, 3.0f);

    kit->paused = true;
    // The pause takes hold during a frame, so one is run before the resting position is recorded.
    road.run(kFrame);
    const Vec3 heldAt = kit->transform().position();
    road.run(2.0f);
    // Exact equality over 100 frames with the throttle still open: a held car may not creep at
    // all.
    EXPECT_EQ(kit->transform().position(), heldAt);

    kit->paused = false;
    road.run(2.0f);
    EXPECT_GT(kit->transform().position().z, heldAt.z + 2.0f);
    // Resuming must hand the body back to the physics, or forces would no longer move it.
    EXPECT_FALSE(kit->rigidbody()->isKinematic());
}

TEST(VehicleControllers, SameInputsGiveTheSameDrive) {
    // Each call builds its own engine and road, so nothing carries over between the two runs.
    // Throttle, braking and steering both ways are all used, and the final positions must compare
    // equal without a tolerance.
    auto drive = [] {
        Road road;
        auto* car = road.car<StandardCarController>();
        road.axis(1, 0.4f);
        road.run(3.0f);
        road.axis(-1, -0.3f);
        road.run(1.5f);
        return car->transform().position();
    };
    EXPECT_EQ(drive(), drive());
}

}  // namespace
}  // namespace revline
