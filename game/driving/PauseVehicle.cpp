/*
 * Turns a key press into a freeze or release of the parent vehicle's body. Update only flips
 * pause; FixedUpdate compares it with m_pausedState, which holds what has been applied, and acts
 * once the kit is initialized. Two presses between physics steps therefore cancel out.
 */
#include "game/driving/PauseVehicle.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/input/Seat.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehicles/DrivePause.h"
#include "platform/vehicles/VehiclePhysicsKit.h"

namespace revline {

void PauseVehicle::Awake() { vehicle_.reset(gameObject().getComponentInParent<VehiclePhysicsKit>()); }

void PauseVehicle::Start() {
    // The kit may have been added after this component woke.
    if (!vehicle_) vehicle_.reset(gameObject().getComponentInParent<VehiclePhysicsKit>());
}

void PauseVehicle::Update() {
    if (controls().pressed(Action::FreezeCar, key, "p")) pause = !pause;
}

void PauseVehicle::FixedUpdate() {
    // The drive's pause holds the car itself; this key's freeze or release waits for the drive.
    if (DrivePause::on(engine())) return;
    VehiclePhysicsKit* kit = vehicle_.get();
    if (!kit || !kit->initialized()) return;
    Rigidbody* body = kit->rigidbody();
    if (!body) return;
    if (releasing_) {
        releasing_ = false;
        // This second hand-back is skipped when the body already moves at 0.001 or faster, so a
        // car that got away keeps its present speed.
        if (!m_pausedState && (body->isKinematic() || glm::length(body->velocity()) < 1e-3f)) {
            body->setIsKinematic(false);
            body->setVelocity(m_velocity);
            body->setAngularVelocity(m_angularVelocity);
        }
    }
    if (pause && !m_pausedState) {
        // Saved before the switch to kinematic, so what comes back on release is the motion from
        // before the freeze.
        m_velocity = body->velocity();
        m_angularVelocity = body->angularVelocity();
        m_pausedState = true;
        body->setIsKinematic(true);
        kit->paused = true;
    } else if (!pause && m_pausedState) {
        // The body stops being kinematic first, so the velocities are set on one that can move.
        body->setIsKinematic(false);
        kit->paused = false;
        body->setVelocity(m_velocity);
        body->setAngularVelocity(m_angularVelocity);
        m_pausedState = false;
        releasing_ = true;
    }
}

}  // namespace revline

using revline::PauseVehicle;
REVLINE_COMPONENT(PauseVehicle, field(&PauseVehicle::pause, "pause"), field(&PauseVehicle::key, "key"),
                  field(&PauseVehicle::m_pausedState, "m_pausedState"), field(&PauseVehicle::m_velocity, "m_velocity"),
                  field(&PauseVehicle::m_angularVelocity, "m_angularVelocity"))
