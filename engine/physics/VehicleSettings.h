#pragma once

#include <array>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/TorqueCurve.h"

namespace revline::physics {

enum class DriveWheels { Front, Rear, All };

// Everything that makes one car feel like itself. Lengths in metres, torques in N·m, speeds in
// m/s. The chassis frame has +Z forward, +Y up and +X to the right.
struct VehicleSettings {
    float mass = 1200.0f;
    glm::vec3 chassisHalfExtents{0.9f, 0.45f, 2.2f};
    // The body's origin is its centre of mass; the box sits this far above it so the car stays
    // on its wheels through corners.
    float chassisLift = 0.35f;

    float wheelRadius = 0.34f;
    float wheelWidth = 0.25f;
    // Wheel mounts in the chassis frame: front left, front right, rear left, rear right.
    std::array<glm::vec3, 4> wheelMounts{glm::vec3{-0.8f, 0.0f, 1.35f}, glm::vec3{0.8f, 0.0f, 1.35f},
                                         glm::vec3{-0.8f, 0.0f, -1.35f}, glm::vec3{0.8f, 0.0f, -1.35f}};
    float suspensionRestLength = 0.3f;
    float suspensionStiffness = 25.0f;  // per unit of car mass
    float dampingCompression = 4.0f;
    float dampingRelaxation = 3.0f;
    float maxSuspensionTravel = 0.25f;
    float frictionSlip = 1.6f;  // grip relative to the load on the wheel
    float handbrakeFrictionSlip = 0.7f;  // rear grip while the handbrake is pulled
    float rollInfluence = 0.15f;

    float maxSteerAngle = 32.0f;  // degrees at standstill
    float highSpeedSteerAngle = 10.0f;  // degrees at topSpeed

    DriveWheels drive = DriveWheels::Rear;
    float maxEngineTorque = 420.0f;  // at the peak of the curve
    TorqueCurve torqueCurve;
    float idleRpm = 900.0f;
    float maxRpm = 7000.0f;  // no drive torque at or above this
    std::vector<float> gearRatios{3.4f, 2.2f, 1.55f, 1.15f, 0.9f};
    float reverseRatio = 3.2f;
    float finalDrive = 3.7f;
    float upshiftRpm = 6200.0f;
    float downshiftRpm = 2600.0f;
    float shiftDelay = 0.4f;  // seconds between two shifts
    float reverseEngageSpeed = 0.6f;  // below this forward speed the brake selects reverse

    float brakeTorque = 1200.0f;  // per wheel, at full brake
    float handbrakeTorque = 2000.0f;  // per rear wheel
    float engineBraking = 300.0f;  // N against rolling with the throttle released
    float dragCoefficient = 0.4f;  // N per (m/s)^2
    float topSpeed = 55.0f;
    float reverseTopSpeed = 12.0f;

    bool operator==(const VehicleSettings&) const = default;
};

struct VehicleInput {
    float throttle = 0.0f;  // 0..1
    float brake = 0.0f;  // 0..1; held at standstill it reverses
    float steer = 0.0f;  // -1 left .. 1 right
    float handbrake = 0.0f;  // 0..1
};

}  // namespace revline::physics
