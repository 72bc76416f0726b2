#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace revline {

// The headlight group, switched with L; its visibility is forced every frame.
class HeadLight : public Component {
public:
    Ref<GameObject> lamps;
    bool isOn = false;

    void Update() override;
};

}  // namespace revline
