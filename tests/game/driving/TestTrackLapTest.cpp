#include <algorithm>
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/driving/Circuit.h"
#include "game/driving/PlayerCar.h"
#include "platform/vehicles/VehicleController.h"
#include "tests/GameEngine.h"
#include "tests/SceneLoading.h"
#include "tests/game/driving/CircuitDriver.h"

namespace revline {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The test track's lap driven from its start line as a careful player would, and from the paddock
// out through the pit lane: kerbs, run-offs and barriers let a car round, the safety net is never
// needed.
struct TestTrackLap {
    TestTrackLap() {
        engine.prefs().setInt("CarSelected", 0);
        test::loadScene(engine, "TestTrack");
        engine.frame(kFrame);  // the spawner starts
        car = engine.find("Kestrel");
        circuit = Circuit::find(engine);
    }

    // Drives for `seconds`; the car's least offTrack() on the way, in `closest` if given.
    double drive(test::CircuitDriver& driver, double seconds, float* closest = nullptr) {
        const auto* controller = car->getComponent<VehicleController>();
        const double start = engine.time().time;
        while (engine.time().time - start < seconds) {
            driver.steer(engine, car->transform(), *controller);
            engine.frame(kFrame);
            if (closest) *closest = std::min(*closest, offTrack());
        }
        return driver.driven();
    }

    // Metres from the track's nearer edge, negative while on the track.
    float offTrack() const {
        const CircuitPath& path = circuit->path();
        const CircuitPath::Place at = path.locate(car->transform().position());
        return std::abs(at.lateral) - path.width(at.distance) / 2;
    }

    void expectNoWarningsAndNoRescue() {
        for (const auto& line : engine.log().lines()) {
            EXPECT_NE(line.level, LogLevel::Warning) << line.formatted();
            EXPECT_EQ(line.text.find("Back on the road"), std::string::npos);
        }
    }

    std::unique_ptr<Engine> game = test::gameEngine();
    Engine& engine = *game;
    GameObject* car = nullptr;
    Circuit* circuit = nullptr;
};

TEST(TestTrackLap, ACarefulLapFromTheLineTakesUnderTwoMinutes) {
    TestTrackLap t;
    ASSERT_NE(t.car, nullptr);
    ASSERT_NE(t.circuit, nullptr);
    const CircuitPath& path = t.circuit->path();
    EXPECT_GT(path.length(), 800.0f);
    EXPECT_LT(path.length(), 1300.0f);
    const CircuitPath::Sample s = path.at(0);
    placeCar(t.engine, *t.car, s.centre + Vec3(0, 0.5f, 0), lookRotation(s.direction, kUp));
    test::CircuitDriver driver(path, {});
    EXPECT_GE(t.drive(driver, 120.0), path.length()) << "metres along the lap";
    EXPECT_LT(t.offTrack(), 0.0f);
    t.expectNoWarningsAndNoRescue();
}

TEST(TestTrackLap, TheCarLeavesThePaddockByThePitLaneOntoTheLap) {
    TestTrackLap t;
    ASSERT_NE(t.car, nullptr);
    ASSERT_NE(t.circuit, nullptr);
    // In the paddock facing the pit lane, between the garages; the driver heads for the line.
    placeCar(t.engine, *t.car, Vec3(0, 0.5f, -92), lookRotation(Vec3(0, 0, -1), kUp));
    test::CircuitDriver driver(t.circuit->path(), {});
    float closest = t.offTrack();
    EXPECT_GT(closest, 10.0f) << "starts in the paddock";
    EXPECT_GT(t.drive(driver, 30.0, &closest), 150.0) << "metres along the lap";
    EXPECT_LT(closest, -2.0f) << "metres beyond the edge: never on the track";
    t.expectNoWarningsAndNoRescue();
}

}  // namespace
}  // namespace revline
