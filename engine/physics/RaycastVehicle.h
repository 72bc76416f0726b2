#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/PhysicsHandle.h"
#include "engine/physics/VehicleSettings.h"

namespace revline::physics {

class PhysicsWorld;

struct WheelState {
    glm::vec3 position{0.0f};  // world space, wheel centre
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float steerAngle = 0.0f;  // radians, positive to the right
    float spin = 0.0f;  // radians rolled so far
    float suspensionLength = 0.0f;
    bool grounded = false;
    bool skidding = false;
};

// A car on four ray-cast wheels. It owns its chassis body in the world and runs inside
// PhysicsWorld::step, so a car driven with the same inputs at the same step repeats exactly.
// If the world or the chassis body goes away first the car simply stops doing anything.
class RaycastVehicle {
public:
    using GearChanged = std::function<void(int from, int to)>;

    RaycastVehicle(PhysicsWorld& world, const VehicleSettings& settings, glm::vec3 position, glm::quat rotation,
                   std::uint64_t userId = 0);
    // Drives an existing dynamic body (e.g. one built from a car's colliders); the body stays the
    // world's and outlives the car. Its mass is taken as the car's.
    RaycastVehicle(PhysicsWorld& world, PhysicsHandle chassis, const VehicleSettings& settings);
    ~RaycastVehicle();
    RaycastVehicle(const RaycastVehicle&) = delete;
    RaycastVehicle& operator=(const RaycastVehicle&) = delete;

    void setInput(const VehicleInput& input);
    const VehicleInput& input() const;

    // Suspends driving: no drive, brakes or steering are applied while off.
    void setEnabled(bool on);
    bool enabled() const;
    // Teleports and stops the car, first gear.
    void reset(glm::vec3 position, glm::quat rotation);

    PhysicsHandle chassis() const;
    bool attached() const;  // false once the world or the chassis is gone

    const VehicleSettings& settings() const;
    // Changes settings that do not reshape the car: power, gears, brakes, grip, speed limits.
    void setSettings(const VehicleSettings& settings);
    void setTopSpeed(float metresPerSecond);
    void setMaxEngineTorque(float newtonMetres);
    void setBrakeTorque(float newtonMetres);
    // Extra drive on top of the curve, e.g. turbo or a boost; 1 = none.
    void setTorqueMultiplier(float factor);
    float torqueMultiplier() const;

    float speed() const;  // m/s, never negative
    float forwardSpeed() const;  // m/s along the chassis +Z, negative when rolling back
    float rpm() const;
    float normalizedRevs() const;  // 0 at idle .. 1 at the rev limit
    int gear() const;  // 0 = first, -1 = reverse
    int gearChangeCount() const;
    void setGearChangedCallback(GearChanged callback);

    std::size_t wheelCount() const;
    WheelState wheel(std::size_t index) const;
    // The wheel's steering alone, without working out the wheels' poses as wheel() does.
    float steerAngle(std::size_t index) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace revline::physics
