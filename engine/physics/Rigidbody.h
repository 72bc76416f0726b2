#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsEntry.h"
#include "engine/physics/PhysicsHandle.h"

namespace revline {

class PhysicsSystem;

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

// Makes its object (and the colliders on it and below it) a moving body. Dynamic bodies drive
// their transform; kinematic ones follow it and push what they meet. Its settings are changed
// through setters, which tell the physics (and wake the body), so a step never polls them.
class Rigidbody : public Component {
public:
    float mass() const { return mass_; }
    void setMass(float m) { setSetting(mass_, m); }
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool on) { setSetting(isKinematic_, on); }
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on) { setSetting(useGravity_, on); }
    float drag() const { return drag_; }  // 1/s
    void setDrag(float d) { setSetting(drag_, d); }
    float angularDrag() const { return angularDrag_; }  // 1/s
    void setAngularDrag(float d) { setSetting(angularDrag_, d); }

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
    template <class V>
    void setSetting(V& setting, V value) {
        if (value == setting) return;
        setting = value;
        settingsChanged();
    }
    void settingsChanged();

    float mass_ = 1;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0;
    float angularDrag_ = 0.05f;

    physics::PhysicsHandle handle_;
    PhysicsEntry physics_;
    // Set while there is no dynamic body to take them yet.
    Vec3 pendingVelocity_{0, 0, 0};
    Vec3 pendingAngularVelocity_{0, 0, 0};
    bool velocityPending_ = false;
    bool angularVelocityPending_ = false;
};

}  // namespace revline
