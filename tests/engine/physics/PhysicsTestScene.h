/*
 * Gives physics tests a common floor and a fixed-step clock, so their worked-out positions and
 * times rest on the same values.
 */
#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/PhysicsWorld.h"

namespace revline::physics::test {

constexpr float kStep = 0.02f;

// A large flat slab whose top face is y = 0.
inline PhysicsHandle addGround(PhysicsWorld& world, std::uint64_t userId = 1) {
    BodyDesc ground;
    ground.type = BodyType::Static;
    ground.shape = ShapeDesc::box({2000.0f, 1.0f, 2000.0f});
    ground.position = {0.0f, -1.0f, 0.0f};
    ground.friction = 1.0f;
    ground.userId = userId;
    return world.createBody(ground);
}

inline void run(PhysicsWorld& world, float seconds) {
    // Rounds to the nearest step, so 0.5 s gives 25 steps.
    const int steps = int(seconds / kStep + 0.5f);
    for (int i = 0; i < steps; ++i) world.step(kStep);
}

}  // namespace revline::physics::test
