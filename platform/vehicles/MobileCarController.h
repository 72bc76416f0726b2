#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "platform/vehicles/VehicleController.h"

namespace revline {

class Engine;
class GameObject;

// How the player steers on a phone; one choice for the whole game, kept per engine.
enum class SteeringMode { TouchButtons, Tilt, SteeringWheel };

// The player's car in the driving scenes. Speeds in km/h. Its saved upgrades come from the progress
// store when it first activates. NOS gives a short burst of extra drive; the turbo a steady gain.
class MobileCarController : public VehicleController {
public:
    static constexpr float kTurboGain = 1.25f;
    static constexpr float kNosGain = 2.0f;
    static constexpr float kNosTopSpeedGain = 1.2f;

    float maxSpeed = 180;  // km/h
    float brakeTorque = 4800;  // N·m over all four wheels
    float engineTorque = 420;  // N·m at the engine's peak
    bool useNOS = false;
    bool useTurbo = false;
    float nosDuration = 3;  // seconds of boost per use
    float nosRecharge = 10;  // seconds before it can be used again
    KeyCode nosKey{"left shift"};
    // The on-screen controls for each steering mode; the one matching the mode is shown.
    Ref<GameObject> touchButtonsUI;
    Ref<GameObject> tiltUI;
    Ref<GameObject> steeringWheelUI;

    static void setSteeringMode(Engine& engine, SteeringMode mode);
    static SteeringMode steeringMode(const Engine& engine);

    void LoadSavedStatistics();
    // Fires the NOS if fitted and ready (the on-screen button calls this).
    void UseNOS();
    bool nosActive() const { return nosLeft_ > 0; }

    float currentSpeed() const;  // km/h, never negative

    void Start() override;
    void Update() override;

protected:
    void tune(physics::VehicleSettings& settings) const override;
    void beforeStep() override;

private:
    void showControls();
    void feedEngineSound();

    float nosLeft_ = 0;
    float nosWait_ = 0;
    int seenGearChanges_ = 0;
};

}  // namespace revline
