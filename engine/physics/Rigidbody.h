#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsEntry.h"
#include "engine/physics/PhysicsHandle.h"

namespace revline {

class PhysicsSystem;

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

// Makes its object (and the colliders on it and below it) a moving body. Dynamic bodies drive
// their transform; kinematic ones follow it and push what they meet.
class Rigidbody : public Component {
public:
    float mass = 1;
    bool isKinematic = false;
    bool useGravity = true;
    float drag = 0;
    float angularDrag = 0.05f;

    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const;  // radians per second
    void setAngularVelocity(const Vec3& w);
    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& torque);
    // Where the body is now (the transform catches up after the step).
    Vec3 position() const;
    Quat rotation() const;

    void OnEnable() override;
    void OnDisable() override;

    // The world body, once the physics system has built it.
    physics::PhysicsHandle handle() const { return handle_; }

private:
    friend class PhysicsSystem;
    PhysicsSystem* system() const;

    physics::PhysicsHandle handle_;
    PhysicsEntry physics_;
    // Set while there is no dynamic body to take them yet.
    Vec3 pendingVelocity_{0, 0, 0};
    Vec3 pendingAngularVelocity_{0, 0, 0};
    bool velocityPending_ = false;
    bool angularVelocityPending_ = false;
};

}  // namespace revline
