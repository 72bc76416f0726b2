#pragma once
// What a coin and a diamond share: the player's car drives through it to add one to a balance,
// and it is gone.
#include "engine/core/Component.h"
#include "game/core/Balances.h"

namespace revline {

class BalancePickup : public Component {
public:
    // The balance itself: the store holds it, not the pick-up.
    int balance() const;
    void setBalance(int n);

    void OnTriggerEnter(Collider& other) override;

protected:
    // `collected` and `totalPrefix` are the log lines of a pick-up ("Total Coins " + the count).
    BalancePickup(Currency currency, const char* collected, const char* totalPrefix)
        : currency_(currency), collected_(collected), totalPrefix_(totalPrefix) {}

private:
    Currency currency_;
    const char* collected_;
    const char* totalPrefix_;
    bool taken_ = false;  // two colliders of the car may enter in the same step
};

}  // namespace revline
