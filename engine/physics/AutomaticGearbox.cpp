/*
 * Shifts at most one step per update: the pedals switch between first and reverse near standstill,
 * and otherwise revs move the gear once shiftDelay has passed. The settings are held by pointer
 * and must outlive the gearbox.
 */
#include "engine/physics/AutomaticGearbox.h"

namespace revline::physics {

AutomaticGearbox::AutomaticGearbox(const VehicleSettings& settings) : settings_(&settings) {}

void AutomaticGearbox::reset() {
    gear_ = 0;
    // Large enough that the first shift need not wait.
    sinceShift_ = 1e9f;
}

float AutomaticGearbox::ratio() const {
    if (gear_ < 0) return -settings_->reverseRatio;
    if (settings_->gearRatios.empty()) return 1.0f;
    return settings_->gearRatios[std::size_t(gear_) < settings_->gearRatios.size() ? gear_ : 0];
}

bool AutomaticGearbox::update(const VehicleInput& input, float forwardSpeed, float rpm, float dt) {
    sinceShift_ += dt;
    const VehicleSettings& s = *settings_;
    const int before = gear_;
    const bool nearlyStopped = forwardSpeed < s.reverseEngageSpeed && forwardSpeed > -s.reverseEngageSpeed;

    if (gear_ < 0) {
        if (input.throttle > 0.0f && input.brake <= 0.0f && nearlyStopped) gear_ = 0;
    } else if (input.brake > 0.0f && input.throttle <= 0.0f && nearlyStopped) {
        gear_ = -1;
    } else if (sinceShift_ >= s.shiftDelay) {
        if (rpm >= s.upshiftRpm && gear_ + 1 < gearCount()) ++gear_;
        else if (rpm <= s.downshiftRpm && gear_ > 0) --gear_;
    }
    // Settings with fewer ratios may have been swapped in: gear 5 with four ratios becomes 3.
    if (gearCount() > 0 && gear_ >= gearCount()) gear_ = gearCount() - 1;
    if (gear_ == before) return false;
    sinceShift_ = 0.0f;
    return true;
}

}  // namespace revline::physics
