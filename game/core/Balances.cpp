/*
 * Maps each currency to its store key and reads or writes the balance there, so separate Balances
 * objects on one store agree.
 */
#include "game/core/Balances.h"

#include "engine/prefs/PrefsStore.h"
#include "game/core/Balance.h"
#include "game/core/ProgressKeys.h"

namespace revline {

std::string_view Balances::key(Currency currency) { return currency == Currency::Coins ? keys::Coins : keys::Diamonds; }

std::optional<Currency> Balances::currencyOf(std::string_view key) {
    if (key == keys::Coins) return Currency::Coins;
    if (key == keys::Diamonds) return Currency::Diamonds;
    return std::nullopt;
}

int Balances::get(Currency currency) const { return store_.getInt(keys::str(key(currency)), 0); }

void Balances::set(Currency currency, int balance) { store_.setInt(keys::str(key(currency)), balance); }

// The amount is rounded before it is added: 10 plus 2.5 gives 13.
int Balances::add(Currency currency, double amount) {
    const int sum = balance::saturatedSum(get(currency), amount);
    set(currency, sum);
    return sum;
}

Connection Balances::watch(Watcher fn) const {
    // The watcher captures the store, not this object, so a temporary Balances may set it up; the
    // store must outlive the connection.
    PrefsStore& store = store_;
    return store.watch([&store, fn = std::move(fn)](const std::string& changed) {
        if (const auto currency = currencyOf(changed)) fn(*currency, store.getInt(changed, 0));
    });
}

}  // namespace revline
