#pragma once
#include "engine/core/Component.h"

namespace revline {

// Spins its object steadily about its own vertical axis.
class CameraRotator : public Component {
public:
    float speed = 0;  // degrees per second

    void Update() override;
};

}  // namespace revline
