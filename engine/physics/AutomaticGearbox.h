#pragma once

#include <vector>

#include "engine/physics/VehicleSettings.h"

namespace revline::physics {

// Picks the gear from revs, speed and the pedals. Gear 0 is first, -1 reverse.
class AutomaticGearbox {
public:
    explicit AutomaticGearbox(const VehicleSettings& settings);

    // Returns true when the gear changed in this update.
    bool update(const VehicleInput& input, float forwardSpeed, float rpm, float dt);
    void reset();

    int gear() const { return gear_; }
    float ratio() const;  // signed: negative in reverse
    int gearCount() const { return int(settings_->gearRatios.size()); }
    void setSettings(const VehicleSettings& settings) { settings_ = &settings; }

private:
    const VehicleSettings* settings_;
    int gear_ = 0;
    float sinceShift_ = 1e9f;
};

}  // namespace revline::physics
