#pragma once
// A time-trial medal, as the store keeps it under "Medal" + the scene: 0 none to 3 gold.
#include <algorithm>
#include <string>

namespace revline {

enum class Medal { None = 0, Bronze = 1, Silver = 2, Gold = 3 };

// A stored value outside 0 to 3 counts as the nearer end.
inline Medal medalFromStored(int stored) { return static_cast<Medal>(std::clamp(stored, 0, 3)); }
inline int storedMedal(Medal m) { return static_cast<int>(m); }

// The one above, or gold itself.
inline Medal nextMedal(Medal m) { return m == Medal::Gold ? m : static_cast<Medal>(storedMedal(m) + 1); }

// "Bronze", "Silver", "Gold"; empty for none.
inline std::string medalName(Medal m) {
    switch (m) {
    case Medal::Gold: return "Gold";
    case Medal::Silver: return "Silver";
    case Medal::Bronze: return "Bronze";
    case Medal::None: break;
    }
    return "";
}

}  // namespace revline
