#pragma once
#include "game/driving/BalancePickup.h"

namespace revline {

// A diamond on the road: the player's car drives through it to add one to "Diamonds".
class Diamond : public BalancePickup {
public:
    Diamond() : BalancePickup(Currency::Diamonds, "Player Collected Diamond", "Total Diamonds ") {}
};

}  // namespace revline
