/*
 * Switches a car's lamps and its light material together from one flag, lightsOn, which the lights
 * control flips and apply() carries out.
 */
#include "game/driving/ToggleCarLights.h"

#include "engine/core/Input.h"
#include "engine/core/Light.h"
#include "engine/core/MeshRenderer.h"
#include "engine/input/Seat.h"
#include "game/driving/CarLightMaterial.h"

namespace revline {

// Brings lamps and material into line with the flag's starting value, before any key press.
void ToggleCarLights::OnEnable() { apply(); }

// The flag is applied only on a press or on enabling. Set to true from elsewhere while the lamps
// are dark, it shows nothing, and the next press turns it back to false.
void ToggleCarLights::Update() {
    if (!controls().pressed(Action::Lights, lightToggleKey, "l")) return;
    lightsOn = !lightsOn;
    apply();
}

// A lamp that isn't set is skipped, so a car may have fewer than three.
void ToggleCarLights::apply() {
    for (const Ref<Light>* lamp : {&frontLightLeft, &frontLightRight, &insideLight})
        if (Light* l = lamp->get()) l->setEnabled(lightsOn);
    applyCarLightMaterial(carRenderer.get(), emissionMaterialIndex, lightsOn, lightsOnMaterial, lightsOffMaterial);
}

}  // namespace revline

using revline::ToggleCarLights;
REVLINE_COMPONENT(ToggleCarLights, field(&ToggleCarLights::lightsOn, "lightsOn"),
                  field(&ToggleCarLights::frontLightLeft, "frontLightLeft"),
                  field(&ToggleCarLights::frontLightRight, "frontLightRight"),
                  field(&ToggleCarLights::insideLight, "insideLight"),
                  field(&ToggleCarLights::carRenderer, "carRenderer"),
                  field(&ToggleCarLights::emissionMaterialIndex, "emissionMaterialIndex"),
                  field(&ToggleCarLights::lightsOnMaterial, "lightsOnMaterial"),
                  field(&ToggleCarLights::lightsOffMaterial, "lightsOffMaterial"),
                  field(&ToggleCarLights::lightToggleKey, "lightToggleKey"))
