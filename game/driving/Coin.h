#pragma once
// Driving scenes: pick-ups, effects, lights, pause and reset, the HUD with its minimap and the
// engine-sound bridge. Everything here reacts to the player's car, the object tagged "Player".
#include "engine/core/Component.h"

namespace revline {

// A coin on the road: the player's car drives through it to add one to "Coins".
class Coin : public Component {
public:
    // Working copy of the coin balance, one per engine for every coin.
    struct Count {
        int totalnoOfCoins = 0;
    };

    int totalnoOfCoins() const;
    void setTotalnoOfCoins(int n);

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

private:
    bool collected_ = false;  // two colliders of the car may enter in the same step
};

}  // namespace revline
