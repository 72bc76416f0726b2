#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/PhysicsHandle.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsTypes.h"

namespace revline::physics {

namespace detail {
struct PhysicsWorldImpl;
}

// Rigid bodies, triggers and their contacts. Time only moves through step(), one fixed step at a
// time, so a run is repeatable. Contact events of the last step stay readable until the next step;
// removing an object while reading them is safe: skip events whose handles no longer live.
// A removed object gets no further events, not even an End.
//
// A body that has been still for a while sleeps: the step leaves it alone, and its contacts keep
// the points they had, so stay events go on. It wakes when touched by something awake, pushed,
// given a velocity, force or torque, placed, reshaped or given other settings, and when something
// it rests on moves, changes or goes.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void setGravity(glm::vec3 gravity);
    glm::vec3 gravity() const;

    // Exactly one solver step of dt seconds, then the contact events for it.
    void step(float dt);
    std::uint64_t stepCount() const;
    // Dynamic bodies the last step moved or may have moved (awake in it), in handle order.
    const std::vector<PhysicsHandle>& movedBodies() const;

    // On by default. Off keeps every body awake (the way to compare with sleeping).
    void setSleeping(bool on);
    bool sleeping() const;
    bool asleep(PhysicsHandle handle) const;
    void wake(PhysicsHandle handle);

    PhysicsHandle createBody(const BodyDesc& desc);
    // Many bodies at once (a map's props), as createBody one after the other would make them
    // but quicker to put into the world: in their order up to a thousand, interleaved beyond.
    std::vector<PhysicsHandle> createBodies(const std::vector<BodyDesc>& descs);
    PhysicsHandle createTrigger(const TriggerDesc& desc);
    void destroy(PhysicsHandle handle);
    bool alive(PhysicsHandle handle) const;
    bool isTrigger(PhysicsHandle handle) const;
    std::size_t objectCount() const;

    std::uint64_t userId(PhysicsHandle handle) const;
    void setUserId(PhysicsHandle handle, std::uint64_t id);

    // Pose. setPose teleports (no velocity is implied); moveKinematic moves a kinematic body so
    // that the step sees it sweep there and pushes what it meets.
    glm::vec3 position(PhysicsHandle handle) const;
    glm::quat rotation(PhysicsHandle handle) const;
    void setPose(PhysicsHandle handle, glm::vec3 position, glm::quat rotation);
    void setPosition(PhysicsHandle handle, glm::vec3 position);
    void setRotation(PhysicsHandle handle, glm::quat rotation);
    void moveKinematic(PhysicsHandle handle, glm::vec3 position, glm::quat rotation);

    // Bodies only; triggers ignore these.
    BodyType bodyType(PhysicsHandle handle) const;
    void setBodyType(PhysicsHandle handle, BodyType type);
    void setShape(PhysicsHandle handle, const ShapeDesc& shape);
    float mass(PhysicsHandle handle) const;
    void setMass(PhysicsHandle handle, float mass);
    glm::vec3 linearVelocity(PhysicsHandle handle) const;
    void setLinearVelocity(PhysicsHandle handle, glm::vec3 v);
    glm::vec3 angularVelocity(PhysicsHandle handle) const;
    void setAngularVelocity(PhysicsHandle handle, glm::vec3 w);
    float drag(PhysicsHandle handle) const;
    void setDrag(PhysicsHandle handle, float drag);
    float angularDrag(PhysicsHandle handle) const;
    void setAngularDrag(PhysicsHandle handle, float drag);
    bool useGravity(PhysicsHandle handle) const;
    void setUseGravity(PhysicsHandle handle, bool on);
    void setFriction(PhysicsHandle handle, float friction);
    void setRestitution(PhysicsHandle handle, float restitution);
    void addForce(PhysicsHandle handle, glm::vec3 force);  // for the next step
    void addImpulse(PhysicsHandle handle, glm::vec3 impulse);
    void addTorque(PhysicsHandle handle, glm::vec3 torque);

    std::optional<RaycastHit> raycast(glm::vec3 from, glm::vec3 direction, float maxDistance,
                                      const RaycastOptions& options = {}) const;

    // Bodies overlapping a trigger after the last step, in handle order.
    std::vector<PhysicsHandle> overlaps(PhysicsHandle trigger) const;
    const std::vector<ContactEvent>& contactEvents() const;
    // Changes whenever the events are made again; the same number means the same events.
    std::uint64_t contactEventsVersion() const;

    detail::PhysicsWorldImpl& impl() { return *impl_; }

private:
    std::unique_ptr<detail::PhysicsWorldImpl> impl_;
};

}  // namespace revline::physics
