#pragma once
// The player's coins and diamonds. The progress store is their one home: no component keeps a
// copy. Everything that spends, earns or shows a balance goes through here, and a display
// watches for changes, whoever made them (a pick-up, a reward, a purchase, a batch put back).
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Signal.h"

namespace revline {

class PrefsStore;

enum class Currency { Coins, Diamonds };

class Balances {
public:
    using Watcher = std::function<void(Currency, int balance)>;

    explicit Balances(PrefsStore& store) : store_(store) {}

    // The store key that holds a currency's balance.
    static std::string_view key(Currency currency);
    // The currency whose balance `key` holds, if it holds one.
    static std::optional<Currency> currencyOf(std::string_view key);

    int get(Currency currency) const;
    void set(Currency currency, int balance);
    // Adds `amount` (rounded), stopping at the ends of the int range; gives the new balance.
    int add(Currency currency, double amount);

    // `fn` hears the new balance after every change, for as long as the connection is kept.
    [[nodiscard]] Connection watch(Watcher fn) const;

private:
    PrefsStore& store_;
};

}  // namespace revline
