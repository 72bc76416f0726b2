/*
 * Converts mph and wheel-torque figures into the car's settings, and tells the exhaust about gear
 * changes. The changes are found by comparing the car's running count with the last count seen,
 * both per step and per frame; the shared counter keeps one change from being announced twice.
 */
#include "platform/vehicles/StandardCarController.h"

#include <algorithm>

#include "engine/core/Reflection.h"

namespace revline {

float StandardCarController::currentSpeed() const { return speed() * kMphPerMetrePerSecond; }

bool StandardCarController::reversing() const { return forwardSpeed() < -1.0f; }

void StandardCarController::tune(physics::VehicleSettings& s) const {
    s.topSpeed = std::max(topSpeed, 0.0f) / kMphPerMetrePerSecond;
    const float firstGear = s.gearRatios.empty() ? 1.0f : s.gearRatios.front();
    // Works back from wheel torque to engine torque: with a first gear of 3 and a final drive of
    // 4, 2500 needs about 208.
    s.maxEngineTorque = std::max(fullTorqueOverAllWheels, 0.0f) / (firstGear * s.finalDrive);
    s.brakeTorque = std::max(brakeTorque, 0.0f) / 4.0f;
}

void StandardCarController::announceGearChanges() {
    const physics::RaycastVehicle* car = vehicle();
    if (!car) return;
    // A rebuilt car starts its count again, so the old count would hide its first changes.
    if (car != seenVehicle_) {
        seenVehicle_ = car;
        seenGearChanges_ = 0;
    }
    while (seenGearChanges_ < car->gearChangeCount()) {
        // Counted before the exhaust is checked, so changes without a usable exhaust are dropped,
        // not saved up.
        ++seenGearChanges_;
        Component* exhaust = Exhaust.get();
        if (!exhaust || !exhaust->typeInfo()) continue;
        if (const OpInfo* op = exhaust->typeInfo()->findOp("EmitFlame")) op->invoke(*exhaust, Json());
    }
}

void StandardCarController::beforeStep() { announceGearChanges(); }
void StandardCarController::Update() { announceGearChanges(); }

}  // namespace revline

using revline::StandardCarController;
REVLINE_COMPONENT(StandardCarController, base<StandardCarController>("VehicleController"),
                  field(&StandardCarController::topSpeed, "topSpeed"),
                  field(&StandardCarController::fullTorqueOverAllWheels, "fullTorqueOverAllWheels"),
                  field(&StandardCarController::brakeTorque, "brakeTorque"),
                  field(&StandardCarController::Exhaust, "Exhaust"))
