#pragma once
#include "engine/core/Component.h"

namespace revline {

// Turns its object directly, without smoothing, while the middle mouse button is held.
class GarageCameraController : public Component {
public:
    static constexpr float kMinPitch = 0;
    static constexpr float kMaxPitch = 90;

    float Sensitivity = 1;
    float yDeg = 0;  // yaw
    float xDeg = 0;  // pitch, 0..90

    void Update() override;
};

}  // namespace revline
