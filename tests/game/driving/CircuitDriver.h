#pragma once
// Drives the player's car round a map's circuit with the same axes a player uses: it aims a little
// way down the centre line (or the racing line) and holds a share of the line's speeds, braking in
// time for the slower ones ahead. At a share of 0.8 on the centre line it is a careful driver; on
// the racing line at the full speeds it drives a lap about as well as a good player.
#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/driving/CircuitPath.h"
#include "platform/vehicles/VehicleController.h"

namespace revline::test {

class CircuitDriver {
public:
    struct Style {
        float pace = 0.8f;  // share of the line's speeds
        bool racingLine = false;  // on the racing line, else down the middle
    };

    CircuitDriver(const CircuitPath& path, Style style) : path_(path), style_(style) {}

    void steer(Engine& engine, const Transform& car, const VehicleController& controller) {
        const Vec3 at = car.position();
        const float before = place_.distance;
        place_ = placed_ ? path_.locate(at, place_, 12.0f) : path_.locate(at);
        if (placed_) driven_ += path_.ahead(before, place_.distance);
        placed_ = true;

        const float speed = controller.speed();
        const float reach = std::clamp(speed * 0.55f, 7.0f, 18.0f);
        const CircuitPath::Sample there = path_.at(place_.distance + reach);
        const Vec3 aim = there.centre + there.right * (style_.racingLine ? there.line : 0.0f);
        const Vec2 f = glm::normalize(Vec2(car.forward().x, car.forward().z));
        const Vec2 to(aim.x - at.x, aim.z - at.z);
        const float angle = std::atan2(f.y * to.x - f.x * to.y, glm::dot(f, to));
        engine.input().setAxisOverride("Horizontal", std::clamp(angle * 2.2f, -1.0f, 1.0f));

        // The line's speeds already slow down before each corner: a look a little way on is
        // the time a driver takes to react.
        const float wanted =
            style_.pace * path_.slowest(place_.distance, place_.distance + std::max(speed, 0.0f) * 0.4f + 4.0f);
        engine.input().setAxisOverride("Vertical", speed < wanted ? 1.0f : (speed > wanted + 1.5f ? -0.7f : 0.1f));
    }

    // Metres driven along the circuit so far (less any driven the wrong way).
    double driven() const { return driven_; }

private:
    const CircuitPath& path_;
    Style style_;
    CircuitPath::Place place_;
    bool placed_ = false;
    double driven_ = 0;
};

}  // namespace revline::test
