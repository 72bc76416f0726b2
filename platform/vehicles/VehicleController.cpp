/*
 * Builds a ray-cast car on the object's Rigidbody at the first physics step where a body exists,
 * then runs it from FixedUpdate. Each step settles the pause first, then reads the controls,
 * applies tune, hands over the input and calls beforeStep, where a subclass has the last word.
 * Disabling the component drops the car, and a later step builds a new one.
 */
#include "platform/vehicles/VehicleController.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/input/Seat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehicles/DrivePause.h"

namespace revline {

physics::VehicleSettings VehicleController::baseSettings() {
    physics::VehicleSettings s;
    // The car's object sits at road level: the wheels hang from mounts above it and the body's
    // centre of mass is at the origin, which keeps it on its wheels.
    for (auto& mount : s.wheelMounts) mount.y = 0.55f;
    return s;
}

void VehicleController::Awake() {
    GameObject& o = gameObject();
    if (!o.getComponent<Rigidbody>()) o.addComponent<Rigidbody>()->setMass(1200);
    bool solid = false;
    for (Collider* c : o.getComponents<Collider>()) solid |= !c->isTrigger();
    // The box is added only when the object has no solid collider of its own and the child search
    // finds none, so a modelled body is not doubled.
    if (!solid && !o.getComponentInChildren<Collider>(true)) {
        auto* box = o.addComponent<BoxCollider>();
        box->setSize({1.8f, 0.8f, 4.2f});
        // Centred at 0.85 with a height of 0.8, the box spans 0.45 to 1.25, which keeps it clear
        // of the road.
        box->setCenter({0, 0.85f, 0});
        box->setRestitution(0.5f);  // what it meets decides how far it bounces: barriers a little
    }
}

Rigidbody* VehicleController::rigidbody() const { return gameObject().getComponent<Rigidbody>(); }

bool VehicleController::ensureVehicle() {
    if (initialized()) return true;
    auto* physics = engine().system<PhysicsSystem>();
    Rigidbody* rb = rigidbody();
    if (!physics || !rb) return false;
    const physics::PhysicsHandle body = physics->bodyFor(*rb);
    // No body yet is not an error: the step is skipped and the next one tries again.
    if (!body) return false;
    physics::VehicleSettings settings = baseSettings();
    tune(settings);
    vehicle_ = std::make_unique<physics::RaycastVehicle>(physics->world(), body, settings);
    return initialized();
}

void VehicleController::readControls(physics::VehicleInput& in) {
    const Controls c = controls();
    const float vertical = c.drive();
    // One axis feeds both pedals, so they are never pressed together: 0.6 gives throttle 0.6 and
    // brake 0, and -0.4 gives brake 0.4 and throttle 0.
    in.throttle = std::max(vertical, 0.0f);
    in.brake = std::max(-vertical, 0.0f);
    in.steer = c.steering();
    in.handbrake = c.held(Action::Handbrake) ? 1.0f : 0.0f;
}

void VehicleController::letGo(Rigidbody& rb, const Held& held) {
    rb.setIsKinematic(held.kinematic);
    if (held.kinematic) return;
    rb.setVelocity(held.velocity);
    rb.setAngularVelocity(held.angularVelocity);
}

// Needs ensureVehicle to have succeeded in this step, since the body and vehicle_ are used without
// checks.
bool VehicleController::holdForPause() {
    Rigidbody* rb = rigidbody();
    const bool paused = DrivePause::on(engine());
    if (released_ && !paused) {
        // Runs one step after the release and gives the motion back only if the body has come to
        // rest; a car already moving keeps its current velocity.
        if (!rb->isKinematic() && glm::length(rb->velocity()) < 1e-3f) letGo(*rb, *released_);
        released_.reset();
    }
    if (paused && !held_) {
        // Motion is read before the body turns kinematic, while it is still the car's own.
        held_ = Held{rb->velocity(), rb->angularVelocity(), rb->isKinematic()};
        rb->setIsKinematic(true);
        vehicle_->setEnabled(false);
    } else if (!paused && held_) {
        letGo(*rb, *held_);
        released_ = held_;
        vehicle_->setEnabled(true);
        held_.reset();
    }
    return paused;
}

void VehicleController::FixedUpdate() {
    if (!ensureVehicle()) return;
    if (holdForPause()) return;
    if (inputEnabled) readControls(input_);
    // Kept between steps, so the copy reuses its lists' storage.
    tuned_ = vehicle_->settings();
    // tune starts from the car's current settings, not from baseSettings, so a value it does not
    // write stays as it was.
    tune(tuned_);
    if (tuned_ != vehicle_->settings()) vehicle_->setSettings(tuned_);
    // Set before beforeStep so that an override can replace it, as ArcadeVehicleController does.
    vehicle_->setInput(input_);
    beforeStep();
}

void VehicleController::OnDisable() {
    // The body stays; it just rolls on without a driver, as it was before any pause held it.
    if (Rigidbody* rb = rigidbody(); rb && held_) letGo(*rb, *held_);
    // A hold left over would make holdForPause skip freezing the body if the component came back
    // during a pause.
    held_.reset();
    released_.reset();
    vehicle_.reset();
}

// Without a car these readings fall back to zero, and for gear() zero also means first gear.
float VehicleController::speed() const { return vehicle() ? vehicle()->speed() : 0.0f; }
float VehicleController::forwardSpeed() const { return vehicle() ? vehicle()->forwardSpeed() : 0.0f; }
float VehicleController::rpm() const { return vehicle() ? vehicle()->rpm() : 0.0f; }
float VehicleController::revs() const { return vehicle() ? vehicle()->normalizedRevs() : 0.0f; }
int VehicleController::gear() const { return vehicle() ? vehicle()->gear() : 0; }
int VehicleController::gearChanges() const { return vehicle() ? vehicle()->gearChangeCount() : 0; }

Vec3 VehicleController::wheelPosition(int index) const {
    // With no car or an index out of range, the object's own position is returned.
    if (!vehicle() || index < 0 || std::size_t(index) >= vehicle()->wheelCount()) return transform().position();
    return vehicle()->wheel(std::size_t(index)).position;
}

}  // namespace revline

using revline::VehicleController;
REVLINE_COMPONENT(VehicleController, field(&VehicleController::inputEnabled, "inputEnabled"))
