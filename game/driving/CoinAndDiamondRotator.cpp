/*
 * Turns its object a little each frame in proportion to the frame time, keeping the last
 * quaternion for reuse.
 */
#include "game/driving/CoinAndDiamondRotator.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace revline {

void CoinAndDiamondRotator::Update() {
    const float dt = time().deltaTime;
    if (dt == 0) return;
    // With speed 90, y = 1 and a frame of 0.02 s, the turn is 1.8 degrees about the y axis.
    const Vec3 turn(speed * static_cast<float>(x) * dt, speed * static_cast<float>(y) * dt,
                    speed * static_cast<float>(z) * dt);
    if (turn != lastTurn_) {
        lastTurn_ = turn;
        lastSpin_ = quatFromEuler(turn);
    }
    transform().rotate(lastSpin_, Space::Self);
}

}  // namespace revline

using revline::CoinAndDiamondRotator;
REVLINE_COMPONENT(CoinAndDiamondRotator, field(&CoinAndDiamondRotator::speed, "speed"),
                  field(&CoinAndDiamondRotator::x, "x"), field(&CoinAndDiamondRotator::y, "y"),
                  field(&CoinAndDiamondRotator::z, "z"))
