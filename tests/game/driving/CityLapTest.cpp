/*
 * Lets an automatic driver take the car round City for a minute of engine time, then checks the
 * distance covered, the coins collected and the log. Each pass of the loop sets the steering and
 * throttle first and then runs the frame that uses them.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/driving/Circuit.h"
#include "platform/vehicles/VehicleController.h"
#include "tests/GameEngine.h"
#include "tests/SceneLoading.h"
#include "tests/game/driving/CircuitDriver.h"

namespace revline {
namespace {

// Drives the player's car round City's circuit, as a careful player would, through the real frame
// loop.
struct Lap {
    Lap() {
        engine.prefs().setString("CurrentCar", "Kestrel");
        test::loadScene(engine, "City");
        engine.frame(1.0f / 60.0f);  // the spawner starts
    }

    // Members are initialised in this order and before the constructor's body, so the engine
    // exists when the reference is bound to it.
    std::unique_ptr<Engine> game = test::gameEngine();
    Engine& engine = *game;
};

TEST(CityLap, AMinuteOfDrivingCollectsCoinsRoundTheCircuitWithoutAWarning) {
    Lap lap;
    GameObject* car = lap.engine.find("Kestrel");
    ASSERT_NE(car, nullptr);
    auto* controller = car->getComponent<VehicleController>();
    ASSERT_NE(controller, nullptr);
    Circuit* circuit = Circuit::find(lap.engine);
    ASSERT_NE(circuit, nullptr);
    test::CircuitDriver driver(circuit->path(), {});
    const double start = lap.engine.time().time;
    while (lap.engine.time().time - start < 60.0) {
        driver.steer(lap.engine, car->transform(), *controller);
        lap.engine.frame(1.0f / 60.0f);
    }
    // Wrong-way metres are subtracted, so driving back and forth cannot reach the required 0.7 of
    // a lap.
    EXPECT_GE(driver.driven(), 0.7 * circuit->path().length()) << "metres along the circuit";
    EXPECT_GE(lap.engine.prefs().getInt("Coins"), 20) << "of the 40 along the streets";
    for (const auto& line : lap.engine.log().lines()) EXPECT_NE(line.level, LogLevel::Warning) << line.formatted();
}

}  // namespace
}  // namespace revline
