#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace revline {

class StandardCarController;

// Reversing lights: shown while the car rolls backwards faster than 1 m/s.
class ReverseLight : public Component {
public:
    Ref<StandardCarController> car;
    Ref<GameObject> reverseLamps;

    void Update() override;
};

}  // namespace revline
