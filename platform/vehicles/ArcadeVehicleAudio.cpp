/*
 * Derives engine speed and gear from the car on the same object and sets the sound's pitch from
 * them every frame. Without a car the pitch rests at idle.
 */
#include "platform/vehicles/ArcadeVehicleAudio.h"

#include "engine/core/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "platform/vehicles/ArcadeVehicleController.h"

namespace revline {

float ArcadeVehicleAudio::engineRPM() const {
    const auto* car = gameObject().getComponent<ArcadeVehicleController>();
    return car ? car->revs() * maxRPM : 0.0f;
}

int ArcadeVehicleAudio::gear() const {
    const auto* car = gameObject().getComponent<ArcadeVehicleController>();
    return car ? car->gear() : 0;
}

void ArcadeVehicleAudio::Update() {
    // maxRPM cancels out while positive: half revs give 0.7 + 1.3 * 0.5 = 1.35 whatever its value.
    if (AudioSource* source = engineSource.get())
        source->pitch = kIdlePitch + kPitchRange * (maxRPM > 0 ? engineRPM() / maxRPM : 0.0f);
}

}  // namespace revline

using revline::ArcadeVehicleAudio;
REVLINE_COMPONENT(ArcadeVehicleAudio, field(&ArcadeVehicleAudio::maxRPM, "maxRPM"),
                  field(&ArcadeVehicleAudio::engineSource, "engineSource"))
