#pragma once
#include "engine/core/Component.h"

namespace revline {

// Walks its character with w/s (1 unit a second) and turns it with a/d (50 degrees a second),
// cross-fading its animation between "Walking" and "Idle".
class SimpleMove : public Component {
public:
    static constexpr float kWalkSpeed = 1;
    static constexpr float kTurnSpeed = 50;

    void Update() override;
};

}  // namespace revline
