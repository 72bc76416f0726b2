/*
 * Turns the readings written into its fields into the pitch and volume of a looping source. Update
 * asks targetPitch and targetVolume where the tone should be, both resting on load, and moves the
 * source part of the way there. Start, OnEnable and OnDisable only decide whether the source
 * plays.
 */
#include "platform/enginesound/MobileEngineSound.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

namespace revline {
namespace {

// How fast the tone follows, per second: quick enough to feel the throttle, slow enough to glide.
constexpr float kPitchRate = 6.0f;
constexpr float kShiftPitchRate = 14.0f;  // the dip at a gear change is short and sharp
constexpr float kVolumeRate = 5.0f;

// Closes a share of the gap that depends on elapsed time, so the glide is the same at any frame
// rate and does not overshoot. At rate 6 a 1/60 s frame closes about 10% of it, at rate 14 about
// 21%.
float approach(float value, float target, float rate, float dt) {
    return value + (target - value) * (1.0f - std::exp(-rate * dt));
}

// The sign is dropped so that a negative speed counts as well, and a limit of 0 or less gives 0
// instead of a division.
float share(float value, float limit) { return limit > 0.0f ? std::clamp(std::fabs(value) / limit, 0.0f, 1.0f) : 0.0f; }

}  // namespace

float MobileEngineSound::load() const {
    // Reverse comes first, so it goes by speed even when an RPM limit is set. With a top speed of
    // 220 the limit is 66, and a speed of -33 gives 0.5.
    if (reverseGear()) return share(currentSpeed, carMaxSpeed * kReverseTopShare);
    if (maxRPMLimit > 0.0f) return share(currentRPM, maxRPMLimit);
    return share(currentSpeed, carMaxSpeed);
}

float MobileEngineSound::targetPitch() const {
    // Full load gives 2.0 forward and 1.5 in reverse; a gear change at full forward load lowers
    // 2.0 to 1.7.
    float pitch = kIdlePitch + (reverseGear() ? kReversePitchRange : kPitchRange) * load();
    if (isShifting) pitch *= kShiftDip;
    return pitch;
}

float MobileEngineSound::targetVolume() const {
    const float l = load();
    // Pressing the pedal gives 0.8 to 1.0 and coasting 0.45 to 0.55, so the two ranges never meet
    // and the pedal is always heard.
    return gasPedalPressed ? kGasVolume + kGasVolumeRise * l : kIdleVolume + kCoastVolumeRise * l;
}

AudioSource* MobileEngineSound::ensureSource() {
    if (!source) {
        AudioSource* found = gameObject().getComponent<AudioSource>();
        if (!found) {
            found = gameObject().addComponent<AudioSource>();
            // Start does the playing for a source added here.
            found->playOnAwake = false;
        }
        source.reset(found);
    }
    AudioSource* s = source.get();
    if (!s->clip && !warned_) {
        s->setClip(engine().assets().clip("sfx:engine"));
        // Remembers a failed load, so that Update, which comes through here every frame, does not
        // try again each time.
        warned_ = !s->clip;  // the engine has said why
    }
    s->loop = true;
    return s;
}

void MobileEngineSound::Start() {
    started_ = true;
    AudioSource* s = ensureSource();
    if (!s->isPlaying()) s->Play();
}

void MobileEngineSound::OnEnable() {
    // Leaves the first play to Start; after that, enabling the component again resumes the sound.
    if (!started_) return;
    if (AudioSource* s = ensureSource(); !s->isPlaying()) s->Play();
}

void MobileEngineSound::OnDisable() {
    // Reads source directly, since ensureSource could add a new one just to stop it.
    if (AudioSource* s = source.get()) s->Stop();
}

void MobileEngineSound::Update() {
    AudioSource* s = ensureSource();
    // Comes before the time check, so the first frame sets the tone even when no time has passed.
    // settled_ is not cleared on disabling, so a later enable glides on from the last tone.
    if (!settled_) {
        // The first frame takes the readings as they are rather than gliding in from defaults.
        s->pitch = targetPitch();
        s->volume = targetVolume();
        settled_ = true;
        return;
    }
    const float dt = time().deltaTime;
    if (dt <= 0.0f) return;
    s->pitch = approach(s->pitch, targetPitch(), isShifting ? kShiftPitchRate : kPitchRate, dt);
    s->volume = approach(s->volume, targetVolume(), kVolumeRate, dt);
}

}  // namespace revline

using revline::MobileEngineSound;
REVLINE_COMPONENT(MobileEngineSound, field(&MobileEngineSound::maxRPMLimit, "maxRPMLimit"),
                  field(&MobileEngineSound::carMaxSpeed, "carMaxSpeed"),
                  field(&MobileEngineSound::currentRPM, "currentRPM"),
                  field(&MobileEngineSound::isShifting, "isShifting"),
                  field(&MobileEngineSound::currentSpeed, "currentSpeed"),
                  field(&MobileEngineSound::gasPedalPressed, "gasPedalPressed"),
                  field(&MobileEngineSound::isReversing, "isReversing"),
                  field(&MobileEngineSound::useReverseGear, "useReverseGear"),
                  field(&MobileEngineSound::source, "source"))
