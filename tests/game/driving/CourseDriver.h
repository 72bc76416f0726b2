#pragma once
// Drives the player's car along a time-trial course's centre line ("TimeTrial/Route") with the
// same axes a player uses: it aims at a point a little way down the line and brakes before each
// corner for a speed that suits how sharp it is. A careful driver, not a fast one: a lap it can
// drive is a lap any player can.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "platform/tween/TweenPath.h"
#include "platform/vehicles/VehicleController.h"

namespace revline::test {

class CourseDriver {
public:
    explicit CourseDriver(const TweenPath& route) {
        for (const Vec3& p : route.points) points_.emplace_back(p.x, p.z);
    }

    void steer(Engine& engine, const Transform& car, const VehicleController& controller) {
        const Vec2 at(car.position().x, car.position().z);
        advance(at);
        const Vec2 target = ahead(at, std::clamp(controller.speed() * 0.55f, 7.0f, 16.0f));
        const Vec2 f = glm::normalize(Vec2(car.forward().x, car.forward().z));
        const Vec2 to = target - at;
        const float angle = std::atan2(f.y * to.x - f.x * to.y, glm::dot(f, to));
        engine.input().setAxisOverride("Horizontal", std::clamp(angle * 2.2f, -1.0f, 1.0f));
        const float mps = controller.speed();
        const float wanted = wantedSpeed(at);
        engine.input().setAxisOverride("Vertical", mps < wanted ? 1.0f : (mps > wanted + 2 ? -0.7f : 0.1f));
    }

private:
    std::size_t count() const { return points_.size(); }
    Vec2 point(std::size_t i) const { return points_[i % count()]; }

    // Moves on to the next leg once the car is past the end of this one.
    void advance(const Vec2& at) {
        for (int guard = 0; guard < 2; ++guard) {
            const Vec2 a = point(leg_), b = point(leg_ + 1);
            const Vec2 d = b - a;
            if (glm::dot(at - a, d) / glm::dot(d, d) < 1.0f && glm::length(b - at) > 6.0f) return;
            ++leg_;
        }
    }

    // The point `distance` metres down the line from the car's place on the current leg.
    Vec2 ahead(const Vec2& at, float distance) const {
        Vec2 a = point(leg_), b = point(leg_ + 1);
        const Vec2 d = b - a;
        const float t = std::clamp(glm::dot(at - a, d) / glm::dot(d, d), 0.0f, 1.0f);
        Vec2 from = a + d * t;
        for (std::size_t k = leg_ + 1; k < leg_ + count(); ++k) {
            const float left = glm::length(b - from);
            if (left >= distance) return from + (b - from) / std::max(left, 1e-3f) * distance;
            distance -= left;
            from = b;
            b = point(k + 1);
        }
        return b;
    }

    // Fast on the straights, slower into sharper corners, braking early enough to get there.
    float wantedSpeed(const Vec2& at) const {
        constexpr float top = 27.0f, braking = 4.5f;
        float wanted = top;
        float distance = glm::length(point(leg_ + 1) - at);
        for (std::size_t k = leg_ + 1; k < leg_ + 3; ++k) {
            const Vec2 in = glm::normalize(point(k) - point(k - 1));
            const Vec2 out = glm::normalize(point(k + 1) - point(k));
            const float turn = std::acos(std::clamp(glm::dot(in, out), -1.0f, 1.0f));
            const float corner = std::clamp(26.0f - turn * 12.0f, 8.0f, top);
            wanted = std::min(wanted, std::sqrt(corner * corner + 2 * braking * std::max(distance - 6.0f, 0.0f)));
            distance += glm::length(point(k + 1) - point(k));
        }
        return wanted;
    }

    std::vector<Vec2> points_;
    std::size_t leg_ = 0;
};

}  // namespace revline::test
