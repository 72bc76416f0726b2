#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace revline {

class Transform;

// The minimap's camera: straight above the car at a fixed height, turning with it.
class MiniMapCamera : public Component {
public:
    static constexpr float kHeight = 80;

    Ref<Transform> target;
    float rotation = 90;

    void Start() override;
    void Update() override;
};

}  // namespace revline
