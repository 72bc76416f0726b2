/*
 * Flips isOn on a press of the Lights action, then brings the lamps in line with it, calling
 * setActive only when they differ.
 */
#include "game/driving/HeadLight.h"

#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/input/Seat.h"

namespace revline {

void HeadLight::Update() {
    if (controls().pressed(Action::Lights)) isOn = !isOn;
    if (GameObject* o = lamps.get(); o && o->activeSelf() != isOn) o->setActive(isOn);
}

}  // namespace revline

using revline::HeadLight;
REVLINE_COMPONENT(HeadLight, field(&HeadLight::lamps, "HeadLightOBJ"), field(&HeadLight::isOn, "isOn"))
