#pragma once
#include "engine/core/Component.h"

namespace revline {

// Spins a pick-up about its own axes: `speed` degrees per second of game time per unit of weight.
class CoinAndDiamondRotator : public Component {
public:
    float speed = 0;
    int x = 0;
    int y = 0;
    int z = 0;

    void Update() override;
};

}  // namespace revline
