/*
 * Feeds a vehicle's engine state into a separate engine-sound component. Start finds the sound on
 * its own object and the vehicle components on the root object, then copies the limits for revs
 * and speed. Update passes on the changing values each frame and enters the shifting state when
 * the gear differs from `lastGear`; WaitForShifting ends that state after the delay.
 */
#include "game/driving/EngineSoundBridge.h"

#include "engine/core/AudioSource.h"
#include "engine/core/Reflection.h"
#include "platform/enginesound/MobileEngineSound.h"
#include "platform/vehicles/ArcadeVehicleAudio.h"
#include "platform/vehicles/ArcadeVehicleController.h"

namespace revline {

void EngineSoundBridge::Start() {
    // The four references are looked up afresh here, so values assigned to them before Start are
    // replaced.
    car.reset(gameObject().root());
    engineSound.reset(gameObject().getComponent<MobileEngineSound>());
    va.reset(car->getComponent<ArcadeVehicleAudio>());
    vc.reset(car->getComponent<ArcadeVehicleController>());
    MobileEngineSound* sound = engineSound.get();
    ArcadeVehicleAudio* audio = va.get();
    // Copied once: a later change to the vehicle's maxRPM does not reach the sound.
    if (sound && audio) sound->maxRPMLimit = audio->maxRPM;
    if (audio)
        if (AudioSource* own = audio->engineSource.get()) own->setClip(noneClip);
    // Taking the current gear as the last one keeps the first Update from treating the starting
    // gear as a shift.
    if (audio) lastGear = static_cast<float>(audio->gear());
    if (sound && vc) sound->carMaxSpeed = vc->maxForwardSpeed;
}

void EngineSoundBridge::Update() {
    MobileEngineSound* sound = engineSound.get();
    const ArcadeVehicleAudio* audio = va.get();
    const ArcadeVehicleController* controller = vc.get();
    // Both are required on the car; without them there is nothing to bridge.
    if (!sound || !audio || !controller) return;
    const int gear = audio->gear();
    sound->currentRPM = audio->engineRPM();
    sound->isShifting = gearChanging;
    sound->currentSpeed = controller->speed();
    // The pedal is not copied during a shift, so the release set below holds until the wait is
    // over.
    if (!gearChanging) sound->gasPedalPressed = controller->throttleInput > 0;
    if (sound->useReverseGear) sound->isReversing = gear == -1;
    if (lastGear != static_cast<float>(gear)) {
        gearChanging = true;
        sound->isShifting = true;
        sound->gasPedalPressed = false;
        startCoroutine(WaitForShifting());
    }
}

Coroutine EngineSoundBridge::WaitForShifting() {
    co_await waitSeconds(waitAtShifting);
    gearChanging = false;
    // The sound may have gone during the wait, so the reference is checked again.
    if (MobileEngineSound* sound = engineSound.get()) sound->isShifting = false;
    if (const ArcadeVehicleAudio* audio = va.get()) lastGear = static_cast<float>(audio->gear());
}

}  // namespace revline

using revline::EngineSoundBridge;
REVLINE_COMPONENT(EngineSoundBridge, field(&EngineSoundBridge::engineSound, "engineSound"),
                  field(&EngineSoundBridge::va, "va"), field(&EngineSoundBridge::vc, "vc"),
                  field(&EngineSoundBridge::noneClip, "noneClip"), field(&EngineSoundBridge::lastGear, "lastGear"),
                  field(&EngineSoundBridge::gearChanging, "gearChanging"), field(&EngineSoundBridge::car, "car"),
                  field(&EngineSoundBridge::waitAtShifting, "waitAtShifting"))
