/*
 * Maps the car's revs to a pitch every frame and writes it to the nearest audio source, looked up
 * anew each time. With no car the revs count as zero, which gives the low pitch.
 */
#include "platform/vehicles/StandardCarEngineAudio.h"

#include "engine/core/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "platform/vehicles/StandardCarController.h"

namespace revline {

float StandardCarEngineAudio::targetPitch() const {
    const auto* car = gameObject().getComponent<StandardCarController>();
    const float revs = car ? car->normalizedRevs() : 0.0f;
    // Half revs give 1 + 5 * 0.5 = 3.5 before the multiplier.
    return (kLowPitch + (kHighPitch - kLowPitch) * revs) * pitchMultiplier;
}

void StandardCarEngineAudio::Update() {
    if (auto* source = gameObject().getComponentInChildren<AudioSource>()) source->pitch = targetPitch();
}

}  // namespace revline

using revline::StandardCarEngineAudio;
REVLINE_COMPONENT(StandardCarEngineAudio, field(&StandardCarEngineAudio::pitchMultiplier, "pitchMultiplier")
                                              .within(0, StandardCarEngineAudio::kMaxPitchMultiplier))
