#pragma once
// Drives the player's car round City's outer ring with the same axes a player uses: counter-
// clockwise, east along the south street, then left at every corner. Shared by the lap test and
// the driving benchmark.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "platform/vehicles/StandardCarController.h"

namespace revline::test {

class CityRingDriver {
public:
    // Corners passed so far.
    std::size_t corners() const { return next_; }

    void steer(Engine& engine, const Transform& car, const StandardCarController& controller) {
        static const Vec3 corners[] = {{108, 0, -108}, {108, 0, 108}, {-108, 0, 108}, {-108, 0, -108}};
        Vec3 to = corners[next_ % 4] - car.position();
        to.y = 0;
        const float distance = glm::length(to);
        if (distance < 11) {
            ++next_;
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

private:
    std::size_t next_ = 0;
};

}  // namespace revline::test
