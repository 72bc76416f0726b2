#pragma once
#include <memory>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace revline {

class ArcadeVehicleController;
class Light;
class MeshRenderer;
class Transform;

// Lights of an arcade-controller car: front light group, interior lamp and body material on a
// key, and brake lights that follow the brake and handbrake inputs.
class ToggleCarLightsWithRenderer : public Component {
public:
    static constexpr float kBrakeThreshold = 0.1f;

    bool lightsOn = false;
    Ref<Transform> frontLight;
    Ref<Light> insideLight;
    Ref<Transform> brakeLights;
    bool m_previoBrakes = false;
    Ref<MeshRenderer> carRenderer;
    int emissionMaterialIndex = 0;
    std::shared_ptr<Material> lightsOnMaterial;
    std::shared_ptr<Material> lightsOffMaterial;
    KeyCode lightToggleKey{"l"};
    Ref<ArcadeVehicleController> vehicleController;

    void OnEnable() override;
    void Update() override;

private:
    void apply();
};

}  // namespace revline
