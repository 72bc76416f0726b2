#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace revline {

class AudioSource;

// Engine sound of an ArcadeVehicleController on the same object: engineSource's pitch rises
// with the engine speed.
class ArcadeVehicleAudio : public Component {
public:
    static constexpr float kIdlePitch = 0.7f;
    static constexpr float kPitchRange = 1.3f;

    float maxRPM = 7000;
    Ref<AudioSource> engineSource;

    float engineRPM() const;  // 0..maxRPM, from the car's revs
    int gear() const;  // 0 first, -1 reverse

    void Update() override;
};

}  // namespace revline
