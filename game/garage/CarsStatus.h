#pragma once
// The garage's view of one car: its stored statistics, lock state and prices. Refreshed from the
// progress store every time the car is enabled (shown); it never writes the store.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace revline {

class MobileCarController;

class CarsStatus : public Component {
public:
    enum class MAX_SPEED { Level0 = 0, Level1 = 1, Level2 = 2, Level3 = 3, Level4 = 4, Level5 = 5 };
    enum class MAX_BRAKE { Level0 = 0, Level1 = 1, Level2 = 2, Level3 = 3, Level4 = 4, Level5 = 5 };
    enum class MAX_TORQUE { Level0 = 0, Level1 = 1, Level2 = 2, Level3 = 3, Level4 = 4, Level5 = 5 };

    enum class PriceKind { Coins, Diamonds, NotForSale };

    bool isLocked = false;
    float Max_speed = 0;
    float Max_Torque = 0;
    float Braking = 0;
    bool isNitro = false;
    bool isTurbo = false;
    Ref<MobileCarController> vehicle;
    int CoinCost = 0;
    int DiamondCost = 0;
    std::string KeyName;
    bool isUnlockedByAd = false;
    // Never sold: won (a championship's prize); the garage says how instead of offering UNLOCK.
    bool prize = false;

    // A price of 0 or less is no price in that currency; two prices or none: not for sale.
    PriceKind priceKind() const;

    // Reads the stored statistics and lock again (also done each time the car is shown).
    void refresh();

    void OnEnable() override;
};

}  // namespace revline
