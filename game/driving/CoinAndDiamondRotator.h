#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace revline {

// Spins a pick-up about its own axes: `speed` degrees per second of game time per unit of weight.
class CoinAndDiamondRotator : public Component {
public:
    float speed = 0;
    int x = 0;
    int y = 0;
    int z = 0;

    void Update() override;

private:
    // Frames mostly last as long as the one before, so the turn is worked out again only when it changes.
    Vec3 lastTurn_{0.0f};
    Quat lastSpin_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace revline
