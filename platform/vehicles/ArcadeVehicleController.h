#pragma once

#include "platform/vehicles/VehicleController.h"

namespace revline {

// A light, forgiving car: all-wheel drive, strong grip, quick steering. The pedal fields follow the
// controls every frame while input is on, and drive the car either way.
class ArcadeVehicleController : public VehicleController {
public:
    float throttleInput = 0;  // 0..1
    float brakeInput = 0;  // 0..1; held at a stop it reverses
    float handbrakeInput = 0;  // 0..1
    float steerInput = 0;  // -1..1
    float maxForwardSpeed = 30;  // m/s

    void Update() override;
    // The pedal fields take it, so it drives the car like the controls do.
    void setDriveInput(const physics::VehicleInput& input) override;

protected:
    void tune(physics::VehicleSettings& settings) const override;
    void readControls(physics::VehicleInput& input) override;
    void beforeStep() override;
};

}  // namespace revline
