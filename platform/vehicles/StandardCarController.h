#pragma once

#include "engine/core/Object.h"
#include "platform/vehicles/VehicleController.h"

namespace revline {

// A road car with an automatic gearbox. Speeds here are in miles per hour.
class StandardCarController : public VehicleController {
public:
    static constexpr float kMphPerMetrePerSecond = 2.2369363f;

    float topSpeed = 150;  // mph
    float fullTorqueOverAllWheels = 2500;  // N·m at the wheels, first gear, full throttle
    float brakeTorque = 4800;  // N·m over all four wheels
    // Told "EmitFlame" at every gear change, up or down.
    Ref<Component> Exhaust;

    float currentSpeed() const;  // mph, never negative
    float normalizedRevs() const { return revs(); }
    int currentGear() const { return gear(); }
    bool reversing() const;  // rolling backwards faster than 1 m/s

    void Update() override;

protected:
    void tune(physics::VehicleSettings& settings) const override;
    void beforeStep() override;

private:
    void announceGearChanges();
    int seenGearChanges_ = 0;
    const void* seenVehicle_ = nullptr;
};

}  // namespace revline
