#pragma once
#include <memory>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace revline {

class Light;
class MeshRenderer;

// Front lamps, interior lamp and the glowing body material, switched together by a key.
class ToggleCarLights : public Component {
public:
    bool lightsOn = false;
    Ref<Light> frontLightLeft;
    Ref<Light> frontLightRight;
    Ref<Light> insideLight;
    Ref<MeshRenderer> carRenderer;
    int emissionMaterialIndex = 0;
    std::shared_ptr<Material> lightsOnMaterial;
    std::shared_ptr<Material> lightsOffMaterial;
    KeyCode lightToggleKey{"l"};

    void OnEnable() override;
    void Update() override;

private:
    void apply();
};

}  // namespace revline
