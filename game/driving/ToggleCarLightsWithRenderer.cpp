/*
 * Switches a car's front light group, interior lamp and body material together on a key, and its
 * brake light group from the vehicle's brake inputs. OnEnable finds the vehicle and pushes the
 * stored lightsOn state to the scene. Update then flips that state on a key press and handles the
 * brakes separately, so neither path changes the other's lights.
 */
#include "game/driving/ToggleCarLightsWithRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Light.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Transform.h"
#include "engine/input/Seat.h"
#include "game/driving/CarLightMaterial.h"
#include "platform/vehicles/ArcadeVehicleController.h"

namespace revline {

void ToggleCarLightsWithRenderer::OnEnable() {
    // Looked up afresh on each enable, replacing whatever the reference held before.
    vehicleController.reset(gameObject().getComponent<ArcadeVehicleController>());
    apply();
}

void ToggleCarLightsWithRenderer::Update() {
    if (controls().pressed(Action::Lights, lightToggleKey, "l")) {
        lightsOn = !lightsOn;
        apply();
    }
    const ArcadeVehicleController* car = vehicleController.get();
    // The key is handled above this check, so an object without an arcade controller can still
    // switch its lamps.
    if (!car) return;
    // Either input is enough, and it must exceed the threshold: 0 counts as released, 0.15 as
    // braking.
    const bool braking = car->brakeInput > kBrakeThreshold || car->handbrakeInput > kBrakeThreshold;
    // The group is touched only when the braking state changes, not on each frame the brake is
    // held.
    if (braking == m_previoBrakes) return;
    if (Transform* group = brakeLights.get()) group->gameObject().setActive(braking);
    m_previoBrakes = braking;
}

void ToggleCarLightsWithRenderer::apply() {
    if (Transform* group = frontLight.get()) group->gameObject().setActive(lightsOn);
    if (Light* l = insideLight.get()) l->setEnabled(lightsOn);
    applyCarLightMaterial(carRenderer.get(), emissionMaterialIndex, lightsOn, lightsOnMaterial, lightsOffMaterial);
}

}  // namespace revline

using revline::ToggleCarLightsWithRenderer;
REVLINE_COMPONENT(ToggleCarLightsWithRenderer, field(&ToggleCarLightsWithRenderer::lightsOn, "lightsOn"),
                  field(&ToggleCarLightsWithRenderer::frontLight, "frontLight"),
                  field(&ToggleCarLightsWithRenderer::insideLight, "insideLight"),
                  field(&ToggleCarLightsWithRenderer::brakeLights, "brakeLights"),
                  field(&ToggleCarLightsWithRenderer::m_previoBrakes, "m_previoBrakes"),
                  field(&ToggleCarLightsWithRenderer::carRenderer, "carRenderer"),
                  field(&ToggleCarLightsWithRenderer::emissionMaterialIndex, "emissionMaterialIndex"),
                  field(&ToggleCarLightsWithRenderer::lightsOnMaterial, "lightsOnMaterial"),
                  field(&ToggleCarLightsWithRenderer::lightsOffMaterial, "lightsOffMaterial"),
                  field(&ToggleCarLightsWithRenderer::lightToggleKey, "lightToggleKey"),
                  field(&ToggleCarLightsWithRenderer::vehicleController, "vehicleController"))
