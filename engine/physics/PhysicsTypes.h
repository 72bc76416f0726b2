#pragma once

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/PhysicsHandle.h"
#include "engine/physics/PhysicsShape.h"

namespace revline::physics {

enum class BodyType { Dynamic, Kinematic, Static };

struct BodyDesc {
    BodyType type = BodyType::Dynamic;
    ShapeDesc shape;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float mass = 1.0f;
    float drag = 0.0f;  // 1/s, velocity loss as in v /= 1 + drag * dt
    float angularDrag = 0.05f;  // 1/s
    bool useGravity = true;
    float friction = 0.6f;
    float restitution = 0.0f;
    std::uint64_t userId = 0;
};

struct TriggerDesc {
    ShapeDesc shape;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    // A trigger riding on a moving body also notices static geometry; a fixed one only notices
    // dynamic and kinematic bodies.
    bool detectStatic = false;
    std::uint64_t userId = 0;
};

enum class ContactPhase : std::uint8_t { Begin, Stay, End };

struct ContactPoint {
    glm::vec3 position{0.0f};  // world space, on b's surface
    glm::vec3 normal{0.0f};  // world space, pointing from b toward a
    float separation = 0.0f;  // negative while penetrating
    int childA = -1;  // compound child of a that touches, -1 when not known
    int childB = -1;
};

// One pair's state after a step. Pairs are ordered so that a has the lower handle index.
struct ContactEvent {
    ContactPhase phase = ContactPhase::Begin;
    PhysicsHandle a;
    PhysicsHandle b;
    std::uint64_t userA = 0;
    std::uint64_t userB = 0;
    bool trigger = false;  // either side is a trigger; no points then
    std::vector<ContactPoint> points;  // solid contacts only; empty on End
    glm::vec3 relativeVelocity{0.0f};  // velocity of b minus velocity of a, as they met
};

struct RaycastHit {
    PhysicsHandle handle;
    std::uint64_t userId = 0;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

struct RaycastOptions {
    bool hitTriggers = false;
    PhysicsHandle ignore;  // e.g. the caster's own body
};

}  // namespace revline::physics
