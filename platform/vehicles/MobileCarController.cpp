/*
 * Adds saved upgrades, NOS and turbo to the shared car. In each physics step the base class calls
 * tune for the limits and then beforeStep, which scales the torque and runs down the two NOS
 * timers that UseNOS sets. Update works apart from that, switching the on-screen controls and
 * copying the car's state to the engine sound.
 */
#include "platform/vehicles/MobileCarController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/input/Seat.h"
#include "engine/prefs/PrefsStore.h"
#include "platform/enginesound/MobileEngineSound.h"

namespace revline {

namespace {
constexpr float kKmhPerMetrePerSecond = 3.6f;

struct SteeringState {
    SteeringMode mode = SteeringMode::TouchButtons;
};
}  // namespace

void MobileCarController::setSteeringMode(Engine& engine, SteeringMode mode) {
    engine.shared<SteeringState>().mode = mode;
}

SteeringMode MobileCarController::steeringMode(const Engine& engine) {
    // shared() creates the state on first use; reading it changes nothing a caller can see.
    return const_cast<Engine&>(engine).shared<SteeringState>().mode;
}

// Each field's present value is the default, so a car with nothing saved keeps its scene values.
// The keys begin with the object's name, so renaming the object cuts it off from its saved
// upgrades.
void MobileCarController::LoadSavedStatistics() {
    PrefsStore& store = prefs();
    const std::string& name = gameObject().name;
    maxSpeed = store.getFloat(name + "_MaximumSpeed", maxSpeed);
    brakeTorque = store.getFloat(name + "_MaximumBrake", brakeTorque);
    engineTorque = store.getFloat(name + "_MaximumTorque", engineTorque);
    // A missing key leaves the scene's setting alone, while a stored value other than 1 turns the
    // part off.
    if (store.hasKey(name + "NOS")) useNOS = store.getInt(name + "NOS", 0) == 1;
    if (store.hasKey(name + "Turbo")) useTurbo = store.getInt(name + "Turbo", 0) == 1;
}

void MobileCarController::Start() {
    LoadSavedStatistics();
    showControls();
}

void MobileCarController::UseNOS() {
    if (!useNOS || nosLeft_ > 0 || nosWait_ > 0) return;
    nosLeft_ = nosDuration;
    // Both timers start together, so the wait has to include the burst. With 3 s of boost and 10 s
    // of recharge, the boost ends after 3 s and the next use is possible after 13 s.
    nosWait_ = nosDuration + nosRecharge;
}

float MobileCarController::currentSpeed() const { return speed() * kKmhPerMetrePerSecond; }

void MobileCarController::tune(physics::VehicleSettings& s) const {
    const float boost = nosLeft_ > 0 ? kNosTopSpeedGain : 1.0f;
    // Converts km/h to m/s before the boost: 180 km/h gives 50 m/s, or 60 m/s under NOS. tune runs
    // before beforeStep, so NOS fired from the key raises this limit from the next step on.
    s.topSpeed = std::max(maxSpeed, 0.0f) / kKmhPerMetrePerSecond * boost;
    s.maxEngineTorque = std::max(engineTorque, 0.0f);
    // The field is a total for the car, shared over four wheels: 4800 becomes 1200 each.
    s.brakeTorque = std::max(brakeTorque, 0.0f) / 4.0f;
}

void MobileCarController::beforeStep() {
    physics::RaycastVehicle* car = vehicle();
    if (!car) return;
    const float dt = time().deltaTime;
    if (inputEnabled && controls().held(Action::Nitro, nosKey, "left shift")) UseNOS();
    // The gains multiply, so turbo and NOS together give 1.25 * 2 = 2.5 times the torque.
    float gain = useTurbo ? kTurboGain : 1.0f;
    if (nosLeft_ > 0) gain *= kNosGain;
    car->setTorqueMultiplier(gain);
    // Timers run down after the gain is set, so the step that fires the NOS already has its extra
    // torque. Stopping at zero lets UseNOS test for readiness with a plain comparison.
    nosLeft_ = std::max(nosLeft_ - dt, 0.0f);
    nosWait_ = std::max(nosWait_ - dt, 0.0f);
}

void MobileCarController::showControls() {
    // The mode is read afresh on each call, so a change made elsewhere shows at the car's next
    // Update.
    const SteeringMode mode = steeringMode(engine());
    if (GameObject* o = touchButtonsUI.get()) o->setActive(mode == SteeringMode::TouchButtons);
    if (GameObject* o = tiltUI.get()) o->setActive(mode == SteeringMode::Tilt);
    if (GameObject* o = steeringWheelUI.get()) o->setActive(mode == SteeringMode::SteeringWheel);
}

void MobileCarController::feedEngineSound() {
    auto* sound = gameObject().getComponent<MobileEngineSound>();
    if (!sound) return;
    const physics::RaycastVehicle* car = vehicle();
    sound->currentRPM = rpm();
    sound->currentSpeed = currentSpeed();
    sound->carMaxSpeed = maxSpeed;
    sound->gasPedalPressed = driveInput().throttle > 0;
    sound->isReversing = gear() < 0;
    if (car) {
        sound->maxRPMLimit = car->settings().maxRpm;
        // True only for the first Update after the gear count changes, because the count is stored
        // as seen right afterwards.
        sound->isShifting = car->gearChangeCount() != seenGearChanges_;
        seenGearChanges_ = car->gearChangeCount();
    }
}

void MobileCarController::Update() {
    showControls();
    feedEngineSound();
}

}  // namespace revline

using revline::MobileCarController;
using revline::SteeringMode;
REVLINE_ENUM(SteeringMode, {"TouchButtons", SteeringMode::TouchButtons}, {"Tilt", SteeringMode::Tilt},
             {"SteeringWheel", SteeringMode::SteeringWheel})
REVLINE_COMPONENT(
    MobileCarController, base<MobileCarController>("VehicleController"),
    field(&MobileCarController::maxSpeed, "maxSpeed"), field(&MobileCarController::brakeTorque, "brakeTorque"),
    field(&MobileCarController::engineTorque, "engineTorque"), field(&MobileCarController::useNOS, "useNOS"),
    field(&MobileCarController::useTurbo, "useTurbo"), field(&MobileCarController::nosDuration, "nosDuration"),
    field(&MobileCarController::nosRecharge, "nosRecharge"), field(&MobileCarController::nosKey, "nosKey"),
    field(&MobileCarController::touchButtonsUI, "touchButtonsUI"), field(&MobileCarController::tiltUI, "tiltUI"),
    field(&MobileCarController::steeringWheelUI, "steeringWheelUI"),
    op("LoadSavedStatistics", &MobileCarController::LoadSavedStatistics), op("UseNOS", &MobileCarController::UseNOS))
