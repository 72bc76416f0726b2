#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "platform/vehicles/StandardCarController.h"
#include "tests/GameEngine.h"
#include "tests/SceneLoading.h"
#include "tests/game/driving/CityRingDriver.h"

namespace revline {
namespace {

// Drives the player's car round City's outer ring through the real frame loop.
struct Lap {
    Lap() {
        engine.prefs().setString("CurrentCar", "Kestrel");
        test::loadScene(engine, "City");
        engine.frame(1.0f / 60.0f);  // the spawner starts
    }

    std::unique_ptr<Engine> game = test::gameEngine();
    Engine& engine = *game;
    test::CityRingDriver driver;
};

TEST(CityLap, AMinuteOfDrivingCollectsCoinsRoundTheRingWithoutAWarning) {
    Lap lap;
    GameObject* car = lap.engine.find("Kestrel");
    ASSERT_NE(car, nullptr);
    auto* controller = car->getComponent<StandardCarController>();
    ASSERT_NE(controller, nullptr);
    const double start = lap.engine.time().time;
    while (lap.engine.time().time - start < 60.0) {
        lap.driver.steer(lap.engine, car->transform(), *controller);
        lap.engine.frame(1.0f / 60.0f);
    }
    EXPECT_GE(lap.driver.corners(), 4u) << "corners passed";
    EXPECT_GE(lap.engine.prefs().getInt("Coins"), 20) << "of the 40 on the ring";
    for (const auto& line : lap.engine.log().lines()) EXPECT_NE(line.level, LogLevel::Warning) << line.formatted();
}

}  // namespace
}  // namespace revline
