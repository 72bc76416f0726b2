#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace revline {

// On a spawned car: shows the body kit, spoiler and wheel set stored for car index `CarNumber`.
// A stored index outside its list shows entry 0.
class LoaderBodyTuning : public Component {
public:
    int CarNumber = 0;
    std::vector<Ref<GameObject>> Kits;
    std::vector<Ref<GameObject>> Spoilers;
    std::vector<Ref<GameObject>> WheelFR;
    std::vector<Ref<GameObject>> WheelFL;
    std::vector<Ref<GameObject>> WheelRR;
    std::vector<Ref<GameObject>> WheelRL;
    int KitSelected = 0;
    int SpoilerSelected = 0;
    int WheelsSelected = 0;

    void Start() override;
};

}  // namespace revline
