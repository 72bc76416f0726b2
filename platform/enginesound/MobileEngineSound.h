#pragma once
#include "engine/core/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace revline {

// The car's engine tone: a looping hum on an AudioSource whose pitch follows the engine speed and
// whose loudness follows the throttle. A vehicle controller writes the readings each frame; this
// turns them into sound, smoothed so gear changes and pedal taps never jump.
class MobileEngineSound : public Component {
public:
    float maxRPMLimit = 7000;
    float carMaxSpeed = 220;
    float currentRPM = 0;
    bool isShifting = false;
    float currentSpeed = 0;
    bool gasPedalPressed = false;
    bool isReversing = false;
    bool useReverseGear = true;
    // Taken from this object when empty (one is added if the object has none).
    Ref<AudioSource> source;

    static constexpr float kIdlePitch = 0.6f;
    static constexpr float kPitchRange = 1.4f;
    static constexpr float kReversePitchRange = 0.9f;
    // Reverse is one low gear: it tops out at this share of the top speed.
    static constexpr float kReverseTopShare = 0.3f;
    static constexpr float kShiftDip = 0.85f;
    static constexpr float kIdleVolume = 0.45f;
    static constexpr float kCoastVolumeRise = 0.1f;
    static constexpr float kGasVolume = 0.8f;
    static constexpr float kGasVolumeRise = 0.2f;

    // What the tone heads for at the current readings.
    float targetPitch() const;
    float targetVolume() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // 0 at idle .. 1 at the limit, from RPM (or from speed in reverse, or when no limit is set).
    float load() const;
    bool reverseGear() const { return isReversing && useReverseGear; }
    AudioSource* ensureSource();

    bool started_ = false;
    bool settled_ = false;
    bool warned_ = false;
};

}  // namespace revline
