#pragma once
#include <memory>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Object.h"

namespace revline {

// One gate of a time-trial course: a trigger volume under the object holding the course's
// LapTimer, which it tells when the player's car drives in. Gate 0 is the start and finish.
class Checkpoint : public Component {
public:
    int order = 0;
    // The banner glows with `litMaterial` while this is the gate to drive through next.
    Ref<MeshRenderer> banner;
    std::shared_ptr<Material> litMaterial;
    std::shared_ptr<Material> dimMaterial;

    void highlight(bool next);
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace revline
