#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/InstallAudio.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/PrefsStore.h"
#include "platform/vehicles/StandardCarController.h"

namespace revline {
namespace {

// Drives the player's car round City's outer ring through the real frame loop, steering for the
// next corner with the same axes a player uses.
struct Lap {
    Lap() {
        engine.setHeadless(true);
        engine.loadCatalogue();
        installPhysics(engine);
        installAudio(engine);
        engine.prefs().setString("CurrentCar", "Kestrel");
        engine.loadScene("City");
        engine.frame(1.0f / 60.0f);  // the spawner starts
    }

    // Counter-clockwise: east along the south street, then left at every corner.
    const std::vector<Vec3> corners{{108, 0, -108}, {108, 0, 108}, {-108, 0, 108}, {-108, 0, -108}};

    void steer(const Transform& car, const StandardCarController& controller) {
        const Vec3 target = corners[next % corners.size()];
        Vec3 to = target - car.position();
        to.y = 0;
        const float distance = glm::length(to);
        if (distance < 11) {
            ++next;
            return;
        }
        Vec3 f = car.forward();
        f.y = 0;
        const float angle = std::atan2(f.z * to.x - f.x * to.z, glm::dot(f, to));
        const float mps = controller.currentSpeed() / StandardCarController::kMphPerMetrePerSecond;
        const float wanted = distance < 30 ? 9.0f : 17.0f;
        engine.input().setAxisOverride("Horizontal", std::clamp(angle * 2.5f, -1.0f, 1.0f));
        engine.input().setAxisOverride("Vertical", mps < wanted ? 1.0f : (mps > wanted + 3 ? -0.6f : 0.0f));
    }

    Engine engine{REVLINE_SOURCE_DIR "/content", PrefsStore::open(":memory:")};
    size_t next = 0;
};

TEST(CityLap, AMinuteOfDrivingCollectsCoinsRoundTheRingWithoutAWarning) {
    Lap lap;
    GameObject* car = lap.engine.find("Kestrel");
    ASSERT_NE(car, nullptr);
    auto* controller = car->getComponent<StandardCarController>();
    ASSERT_NE(controller, nullptr);
    const double start = lap.engine.time().time;
    while (lap.engine.time().time - start < 60.0) {
        lap.steer(car->transform(), *controller);
        lap.engine.frame(1.0f / 60.0f);
    }
    EXPECT_GE(lap.next, 4u) << "corners passed";
    EXPECT_GE(lap.engine.prefs().getInt("Coins"), 20) << "of the 40 on the ring";
    for (const auto& line : lap.engine.log().lines())
        EXPECT_NE(line.level, LogLevel::Warning) << line.formatted();
}

}  // namespace
}  // namespace revline
