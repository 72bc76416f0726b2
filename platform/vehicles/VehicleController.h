#pragma once

#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastVehicle.h"
#include "engine/physics/VehicleSettings.h"

namespace revline {

class Rigidbody;

// What every car controller shares: a ray-cast car driving the object's Rigidbody (one is added,
// with a body-sized box, when the object has none) and the player's controls. Steering comes from
// the "Horizontal" axis, throttle from "Vertical" above zero, brake and reverse from it below
// zero, the handbrake from "space". With inputEnabled off, the drive input is whatever code sets.
// While the drive is paused (DrivePause) the car stands still and goes on as it was afterwards.
class VehicleController : public Component {
public:
    bool inputEnabled = true;

    void Awake() override;
    void FixedUpdate() override;
    void OnDisable() override;

    // Set the pedals and steering directly (used when input is off, and by tests and scripts).
    virtual void setDriveInput(const physics::VehicleInput& input) { input_ = input; }
    const physics::VehicleInput& driveInput() const { return input_; }

    Rigidbody* rigidbody() const;
    bool initialized() const { return vehicle_ && vehicle_->attached(); }
    physics::RaycastVehicle* vehicle() const { return initialized() ? vehicle_.get() : nullptr; }

    float speed() const;  // m/s
    float forwardSpeed() const;  // m/s along the car's +Z
    float rpm() const;
    float revs() const;  // 0..1
    int gear() const;  // 0 first, -1 reverse
    int gearChanges() const;
    Vec3 wheelPosition(int index) const;

protected:
    // The car this controller wants now; called when the car is built and at every step.
    virtual void tune(physics::VehicleSettings& settings) const = 0;
    // Fills the drive input for this step from the controls.
    virtual void readControls(physics::VehicleInput& input);
    // Runs after the input is handed to the car, before the step.
    virtual void beforeStep() {}

    static physics::VehicleSettings baseSettings();
    physics::VehicleInput input_;

private:
    struct Held {
        Vec3 velocity, angularVelocity;
        bool kinematic;
    };
    bool ensureVehicle();
    // True while the drive is paused: the car is held and nothing drives it this step.
    bool holdForPause();
    static void letGo(Rigidbody& rb, const Held& held);

    std::optional<Held> held_;
    // The motion to give back once more at the step after the release (a body made dynamic again
    // may start that step from rest).
    std::optional<Held> released_;

    std::unique_ptr<physics::RaycastVehicle> vehicle_;
    physics::VehicleSettings tuned_;
};

}  // namespace revline
