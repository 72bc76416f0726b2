/*
 * Adds one to the stored balance of its currency when an object tagged "Player" first enters, logs
 * the new total and destroys its own object; later entries are ignored through taken_.
 */
#include "game/driving/BalancePickup.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

namespace revline {

int BalancePickup::balance() const { return Balances(prefs()).get(currency_); }
void BalancePickup::setBalance(int n) { Balances(prefs()).set(currency_, n); }

void BalancePickup::OnTriggerEnter(Collider& other) {
    if (taken_ || other.gameObject().tag() != "Player") return;
    taken_ = true;
    log().info(collected_);
    const int total = Balances(prefs()).add(currency_, 1);
    log().info(totalPrefix_ + std::to_string(total));
    engine().destroy(&gameObject());
}

}  // namespace revline
