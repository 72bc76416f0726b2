#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace revline {

class Transform;

// The car's marker on the minimap: level, below the minimap camera, turned half a turn.
class MiniMapArrow : public Component {
public:
    static constexpr float kHeight = 70;

    Ref<Transform> target;

    void Start() override;
    void Update() override;
};

}  // namespace revline
