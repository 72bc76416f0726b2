#pragma once

#include "platform/vehicles/VehicleController.h"

namespace revline {

// A general-purpose car. While paused its body is held still where it is and nothing drives it;
// unpausing lets it go on from rest.
class VehiclePhysicsKit : public VehicleController {
public:
    bool paused = false;
    float topSpeed = 50;  // m/s

protected:
    void tune(physics::VehicleSettings& settings) const override;
    void beforeStep() override;

private:
    bool frozen_ = false;
    bool wasKinematic_ = false;
};

}  // namespace revline
