/*
 * Copies the car controller's reversing state onto the lamp object each update, touching the
 * object only when the state changes and doing nothing while either reference is empty.
 */
#include "game/driving/ReverseLight.h"

#include "engine/core/Reflection.h"
#include "platform/vehicles/StandardCarController.h"

namespace revline {

void ReverseLight::Update() {
    GameObject* lamps = reverseLamps.get();
    const StandardCarController* c = car.get();
    if (!lamps || !c) return;
    const bool show = c->reversing();
    if (lamps->activeSelf() != show) lamps->setActive(show);
}

}  // namespace revline

using revline::ReverseLight;
REVLINE_COMPONENT(ReverseLight, field(&ReverseLight::car, "car"), field(&ReverseLight::reverseLamps, "ReverseObj"))
