// How a car meets the maps' walls and props, driven into them on the real maps: barriers and rock
// faces let it glance off and slide along without climbing or tipping, light props are knocked
// aside. Each case prints its figures.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "app/AppOptions.h"
#include "app/EngineSetup.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefsStore.h"
#include "platform/vehicles/VehicleController.h"
#include "tests/SceneLoading.h"

namespace revline {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kMph = 0.44704f;  // m/s

// The Kestrel on `scene`, put at (x, z) on the ground heading `yaw` degrees (0 is +Z, 90 is +X) at
// `mph`, with Up held or not.
struct Drive {
    Drive(const std::string& scene, float x, float z, float yaw, float mph, bool up) {
        AppOptions options;
        options.headless = true;
        options.contentDir = REVLINE_SOURCE_DIR "/content";
        options.prefsPath = ":memory:";
        engine = createEngine(options);
        engine->loadCatalogue();
        engine->prefs().setString("CurrentCar", "Kestrel");
        test::loadScene(*engine, scene);
        engine->frame(kFrame);
        car = engine->find("Kestrel");
        auto* physics = engine->system<PhysicsSystem>();
        physics->sync();
        const auto ground = physics->raycast({x, 200, z}, {0, -1, 0}, 400);
        const Quat heading(glm::radians(Vec3(0, yaw, 0)));
        engine->teleport(*car, {x, (ground ? ground->point.y : 0) + 0.6f, z}, heading);
        car->getComponent<Rigidbody>()->setVelocity(heading * Vec3(0, 0, mph * kMph));
        engine->input().setAxisOverride("Vertical", up ? 1.0f : 0.0f);
        controller = car->getComponent<VehicleController>();
    }

    // Runs for `seconds`; the steepest the car stood (degrees off upright) on the way, and how far
    // it rose from where it was when it first came past `faceX` (at a face there), going east or,
    // with `west`, going west.
    std::pair<float, float> run(float seconds, float faceX = 1e9f, bool west = false) {
        float steepest = 0, reached = 0, rise = 0;
        bool there = false;
        for (int i = 0; i < int(seconds / kFrame + 0.5f); ++i) {
            engine->frame(kFrame);
            steepest = std::max(steepest, tilt());
            const Vec3 at = car->transform().position();
            const bool past = west ? at.x < faceX : at.x > faceX;
            if (!there && past) reached = at.y;
            there = there || past;
            if (there) rise = std::max(rise, at.y - reached);
        }
        return {steepest, rise};
    }
    float tilt() const {
        const Vec3 up = car->transform().rotation() * Vec3(0, 1, 0);
        return glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f)));
    }
    float mph() const { return controller->speed() / kMph; }

    std::unique_ptr<Engine> engine;
    GameObject* car = nullptr;
    VehicleController* controller = nullptr;
};

TEST(CollisionFeel, AGlancingBlowOffCitysWallKeepsMostOfTheSpeed) {
    Drive d("City", -40, 146, 70, 35, false);  // 20 degrees into the north wall, about to meet it
    d.run(1.5f);
    std::printf("35 mph, 20 degrees into the wall: %.1f mph 1.5 s later\n", d.mph());
    EXPECT_GT(d.mph(), 25.0f);
    EXPECT_LT(d.tilt(), 10.0f);
}

TEST(CollisionFeel, PressedAlongCitysWallWithUpHeldTheCarDrivesOn) {
    Drive d("City", -40, 147.5f, 80, 10, true);  // 10 degrees into the wall, past two pillars
    d.run(4.0f);
    std::printf("along the wall, Up held: %.1f mph after 4 s at x %.1f\n", d.mph(), d.car->transform().position().x);
    EXPECT_GT(d.mph(), 25.0f);
    EXPECT_GT(d.car->transform().position().x, -10.0f);
}

TEST(CollisionFeel, AtOffRoadsRockFaceAt76MphTheCarNeitherClimbsNorStandsOnItsNose) {
    // Head on, at 30 and at 45 degrees into the west face (its collider is at x -190), from the
    // open ground outside the circuit, where the ground along the face is level: a rise is a climb.
    for (float yaw : {270.0f, 300.0f, 315.0f})
        for (float z : {90.0f, 110.0f}) {
            SCOPED_TRACE(testing::Message() << yaw << " degrees, z " << z);
            Drive d("OffRoad", -150, z, yaw, 76, true);
            // The car touches the face once its middle is about a car's half width from it.
            const auto [steepest, rise] = d.run(4.0f, -188.5f, true);
            std::printf("76 mph at the rock face, heading %.0f, z %.0f: steepest %.0f degrees, %.1f m up it\n", yaw, z,
                        steepest, rise);
            EXPECT_LT(steepest, 50.0f) << "on its nose or its side";
            EXPECT_LT(rise, 1.0f) << "climbed";
            EXPECT_LT(d.tilt(), 25.0f) << "back on its wheels";
            EXPECT_GT(d.car->transform().position().x, -190.0f);
        }
}

TEST(CollisionFeel, ACarKnocksAConeAsideAndDrivesOn) {
    Drive d("Airport", -320, 40, 90, 35, false);  // Cone0 stands at (-300, 40)
    GameObject* cone = d.engine->findPath("Cones/Cone0");
    ASSERT_NE(cone, nullptr);
    const Vec3 stood = cone->transform().position();
    d.run(1.5f);
    std::printf("through a cone at 35 mph: %.1f mph, the cone %.1f m away\n", d.mph(),
                glm::length(cone->transform().position() - stood));
    EXPECT_GT(d.mph(), 28.0f);
    EXPECT_GT(glm::length(cone->transform().position() - stood), 2.0f);
}

}  // namespace
}  // namespace revline
