/*
 * Works out one car's statistics and lock state by laying the progress store over defaults, and
 * sorts its two costs into a price kind. Enabling the car runs refresh, and the upgrade panel
 * calls refresh again after storing a new level. The store keys are built from the game object's
 * name, so that name must match the one the panel writes under.
 */
#include "game/garage/CarsStatus.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/ProgressKeys.h"
#include "platform/vehicles/MobileCarController.h"

namespace revline {

CarsStatus::PriceKind CarsStatus::priceKind() const {
    const bool coins = CoinCost >= 1;
    const bool diamonds = DiamondCost >= 1;
    // Exactly one cost must be 1 or more: 120 coins and 0 diamonds is Coins, while 120 coins and 5
    // diamonds is NotForSale.
    if (coins && !diamonds) return PriceKind::Coins;
    if (diamonds && !coins) return PriceKind::Diamonds;
    return PriceKind::NotForSale;
}

void CarsStatus::OnEnable() { refresh(); }

void CarsStatus::refresh() {
    vehicle = gameObject().getComponent<MobileCarController>();
    const PrefsStore& store = prefs();
    const std::string& name = gameObject().name;

    // Without a controller (a set-up slip) the last values stand in for its defaults.
    const MobileCarController* car = vehicle.get();
    const float speed = car ? car->maxSpeed : Max_speed;
    const float brake = car ? car->brakeTorque : Braking;
    const float torque = car ? car->engineTorque : Max_Torque;
    const bool nos = car ? car->useNOS : isNitro;
    const bool turbo = car ? car->useTurbo : isTurbo;

    // The value read above is only the fallback for a missing key. Once an upgrade has stored a
    // total, a later change to the controller's own figure no longer shows here.
    Max_speed = store.getFloat(keys::forCar(name, keys::MaximumSpeedSuffix), speed);
    Braking = store.getFloat(keys::forCar(name, keys::MaximumBrakeSuffix), brake);
    Max_Torque = store.getFloat(keys::forCar(name, keys::MaximumTorqueSuffix), torque);
    // Only a stored 1 counts as fitted; any other number reads as not fitted, whatever the
    // controller says.
    isNitro = store.getInt(keys::forCar(name, keys::NOSSuffix), nos ? 1 : 0) == 1;
    isTurbo = store.getInt(keys::forCar(name, keys::TurboSuffix), turbo ? 1 : 0) == 1;

    // KeyName chooses how the lock is decided: the marker opens the car outright, the car's own
    // lock key defers to the store, and any other text leaves isLocked as it was.
    if (KeyName == keys::UnlockedMarker) isLocked = false;
    if (KeyName == keys::forCar(name, keys::IsLockedSuffix)) {
        // A key not yet stored reads as 1, so such a car starts locked. A stored 0 opens it, and a
        // number other than 0 or 1 keeps the present state.
        const int stored = store.getInt(KeyName, 1);
        if (stored == 1) isLocked = true;
        else if (stored == 0) isLocked = false;
    }
}

}  // namespace revline

using revline::CarsStatus;
REVLINE_ENUM(CarsStatus::MAX_SPEED, {"Level0", CarsStatus::MAX_SPEED::Level0},
             {"Level1", CarsStatus::MAX_SPEED::Level1}, {"Level2", CarsStatus::MAX_SPEED::Level2},
             {"Level3", CarsStatus::MAX_SPEED::Level3}, {"Level4", CarsStatus::MAX_SPEED::Level4},
             {"Level5", CarsStatus::MAX_SPEED::Level5})
REVLINE_ENUM(CarsStatus::MAX_BRAKE, {"Level0", CarsStatus::MAX_BRAKE::Level0},
             {"Level1", CarsStatus::MAX_BRAKE::Level1}, {"Level2", CarsStatus::MAX_BRAKE::Level2},
             {"Level3", CarsStatus::MAX_BRAKE::Level3}, {"Level4", CarsStatus::MAX_BRAKE::Level4},
             {"Level5", CarsStatus::MAX_BRAKE::Level5})
REVLINE_ENUM(CarsStatus::MAX_TORQUE, {"Level0", CarsStatus::MAX_TORQUE::Level0},
             {"Level1", CarsStatus::MAX_TORQUE::Level1}, {"Level2", CarsStatus::MAX_TORQUE::Level2},
             {"Level3", CarsStatus::MAX_TORQUE::Level3}, {"Level4", CarsStatus::MAX_TORQUE::Level4},
             {"Level5", CarsStatus::MAX_TORQUE::Level5})
REVLINE_COMPONENT(CarsStatus, field(&CarsStatus::isLocked, "isLocked"), field(&CarsStatus::Max_speed, "Max_speed"),
                  field(&CarsStatus::Max_Torque, "Max_Torque"), field(&CarsStatus::Braking, "Braking"),
                  field(&CarsStatus::isNitro, "isNitro"), field(&CarsStatus::isTurbo, "isTurbo"),
                  field(&CarsStatus::vehicle, "vehicle"), field(&CarsStatus::CoinCost, "CoinCost"),
                  field(&CarsStatus::DiamondCost, "DiamondCost"), field(&CarsStatus::KeyName, "KeyName"),
                  field(&CarsStatus::isUnlockedByAd, "isUnlockedByAd"), field(&CarsStatus::prize, "prize"))
