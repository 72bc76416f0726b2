#pragma once
// Driving scenes: pick-ups, effects, lights, pause and reset, the HUD with its minimap and the
// engine-sound bridge. Everything here reacts to the player's car, the object tagged "Player".
#include "game/driving/BalancePickup.h"

namespace revline {

// A coin on the road: the player's car drives through it to add one to "Coins".
class Coin : public BalancePickup {
public:
    Coin() : BalancePickup(Currency::Coins, "Player Collected Coin", "Total Coins ") {}
};

}  // namespace revline
