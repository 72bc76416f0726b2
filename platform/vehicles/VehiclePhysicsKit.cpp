/*
 * Adds a top speed and a separate pause to the shared car; frozen_ remembers the last state, so
 * the body is frozen or released once per change of paused.
 */
#include "platform/vehicles/VehiclePhysicsKit.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/physics/Rigidbody.h"

namespace revline {

void VehiclePhysicsKit::tune(physics::VehicleSettings& s) const { s.topSpeed = std::max(topSpeed, 0.0f); }

void VehiclePhysicsKit::beforeStep() {
    Rigidbody* rb = rigidbody();
    physics::RaycastVehicle* car = vehicle();
    if (!rb || !car) return;
    if (paused && !frozen_) {
        frozen_ = true;
        wasKinematic_ = rb->isKinematic();
        rb->setIsKinematic(true);
    } else if (!paused && frozen_) {
        frozen_ = false;
        rb->setIsKinematic(wasKinematic_);
        // The car restarts from rest, unlike after a DrivePause, which gives its motion back.
        rb->setVelocity(Vec3(0));
        rb->setAngularVelocity(Vec3(0));
    }
    car->setEnabled(!paused);
}

}  // namespace revline

using revline::VehiclePhysicsKit;
REVLINE_COMPONENT(VehiclePhysicsKit, base<VehiclePhysicsKit>("VehicleController"),
                  field(&VehiclePhysicsKit::paused, "paused"), field(&VehiclePhysicsKit::topSpeed, "topSpeed"))
