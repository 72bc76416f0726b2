#pragma once
#include <memory>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace revline {

// On a spawned car: shows the body paint and neon colour stored for car index `CarNumber`, from
// the same lists as the customisation garage. A car whose paint and neon were never chosen keeps
// the colour it is built with and no neon. A stored index outside its list shows entry 0.
class LoaderPaintTuning : public Component {
public:
    int CarNumber = 0;
    std::vector<std::shared_ptr<Texture>> Colors;
    std::shared_ptr<Material> CarMaterial;  // the car's own body material; paint goes to its "_MainTex"
    std::vector<std::shared_ptr<Texture>> NeonColors;
    std::shared_ptr<Material> NeonMaterial;  // neon goes to its "_ShadowTex"
    Ref<GameObject> Neon;  // the neon strip under the car

    void Start() override;
};

}  // namespace revline
