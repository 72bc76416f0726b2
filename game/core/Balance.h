#pragma once
// Balances as the game keeps them: integer balances stop at the ends of their range instead of
// wrapping round, and a float balance is only ever a finite number.
#include <cmath>
#include <limits>
#include <string>

namespace revline::balance {

// `balance` plus `amount` rounded to a whole number, held within the int range.
inline int saturatedSum(int balance, double amount) {
    if (std::isnan(amount)) return balance;
    const double sum = static_cast<double>(balance) + std::round(amount);
    if (sum >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (sum <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

// A float balance plus `amount`, held within the finite floats.
inline float finiteSum(float balance, float amount) {
    if (std::isnan(amount)) return balance;
    const double sum = static_cast<double>(balance) + static_cast<double>(amount);
    const double most = std::numeric_limits<float>::max();
    return static_cast<float>(sum > most ? most : sum < -most ? -most : sum);
}

// A stored float balance that is not a number, or infinite, is worth nothing.
inline bool usable(float stored) { return std::isfinite(stored); }

// The warning for a float balance that is not usable.
inline std::string unusableWarning(const std::string& key, float stored) {
    return "the balance under \"" + key + "\" is not a number (" + std::to_string(stored) + "); counting it as 0";
}

}  // namespace revline::balance
