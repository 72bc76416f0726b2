#pragma once

#include "engine/core/Component.h"

namespace revline {

class AudioSource;

// Engine note of a StandardCarController on the same object: the AudioSource on this object (or
// below it) climbs in pitch with the revs.
class StandardCarEngineAudio : public Component {
public:
    static constexpr float kLowPitch = 1.0f;
    static constexpr float kHighPitch = 6.0f;

    float pitchMultiplier = 1;  // scene data: 0 to kMaxPitchMultiplier
    static constexpr float kMaxPitchMultiplier = 4;

    void Update() override;
    float targetPitch() const;
};

}  // namespace revline
