/*
 * Sends all drive input through the four pedal fields. readControls and setDriveInput both copy
 * into them, and beforeStep clamps them and gives them to the car, replacing what the base class
 * handed over just before. A value written straight to a field therefore drives the car while
 * input is off; with input on, the next read overwrites it.
 */
#include "platform/vehicles/ArcadeVehicleController.h"

#include <algorithm>

#include "engine/core/Reflection.h"

namespace revline {

void ArcadeVehicleController::tune(physics::VehicleSettings& s) const {
    s.drive = physics::DriveWheels::All;
    s.frictionSlip = 2.2f;
    s.maxSteerAngle = 35;
    s.highSpeedSteerAngle = 14;
    s.topSpeed = std::max(maxForwardSpeed, 0.0f);
    // Reverse gets 35% of the forward limit: 30 m/s forward allows 10.5 m/s back.
    s.reverseTopSpeed = std::max(maxForwardSpeed * 0.35f, 0.0f);
}

void ArcadeVehicleController::readControls(physics::VehicleInput& in) {
    VehicleController::readControls(in);
    throttleInput = in.throttle;
    brakeInput = in.brake;
    handbrakeInput = in.handbrake;
    steerInput = in.steer;
}

void ArcadeVehicleController::Update() {
    if (!inputEnabled) return;
    // The local copy is thrown away; readControls is called to refresh the pedal fields between
    // physics steps.
    physics::VehicleInput in;
    readControls(in);
}

void ArcadeVehicleController::setDriveInput(const physics::VehicleInput& in) {
    VehicleController::setDriveInput(in);
    throttleInput = in.throttle;
    brakeInput = in.brake;
    handbrakeInput = in.handbrake;
    steerInput = in.steer;
}

void ArcadeVehicleController::beforeStep() {
    physics::VehicleInput in;
    in.throttle = std::clamp(throttleInput, 0.0f, 1.0f);
    in.brake = std::clamp(brakeInput, 0.0f, 1.0f);
    in.handbrake = std::clamp(handbrakeInput, 0.0f, 1.0f);
    in.steer = std::clamp(steerInput, -1.0f, 1.0f);
    // Stored as well, so driveInput() reports the clamped values the car received.
    input_ = in;
    if (physics::RaycastVehicle* car = vehicle()) car->setInput(in);
}

}  // namespace revline

using revline::ArcadeVehicleController;
REVLINE_COMPONENT(ArcadeVehicleController, base<ArcadeVehicleController>("VehicleController"),
                  field(&ArcadeVehicleController::throttleInput, "throttleInput"),
                  field(&ArcadeVehicleController::brakeInput, "brakeInput"),
                  field(&ArcadeVehicleController::handbrakeInput, "handbrakeInput"),
                  field(&ArcadeVehicleController::steerInput, "steerInput"),
                  field(&ArcadeVehicleController::maxForwardSpeed, "maxForwardSpeed"))
