#include "game/menus/MapPriceNotice.h"

#include "engine/core/Reflection.h"
#include "game/menus/MapStatus.h"
#include "game/menus/MessageBox.h"

namespace revline {

void MapPriceNotice::Explain() {
    if (!status || !message) return;
    const MapStatus& s = *status;
    // The same test the unlock makes, on the balances it holds.
    const bool coins = s.CoinCost > 0 && s.DiamondCost <= 0;
    const bool diamonds = s.CoinCost <= 0 && s.DiamondCost > 0;
    if (!coins && !diamonds) return;
    const int cost = coins ? s.CoinCost : s.DiamondCost;
    const int have = coins ? s.coins() : s.diamonds();
    if (have >= cost) return;
    message->show(coins ? "Not enough coins" : "Not enough diamonds",
                  mapName + " costs " + std::to_string(cost) + (coins ? " coins" : " diamonds") + ". You have " +
                      std::to_string(have) + ". Collect more on the maps, or try it free.");
}

}  // namespace revline

using revline::MapPriceNotice;
REVLINE_COMPONENT(MapPriceNotice, field(&MapPriceNotice::mapName, "mapName"), field(&MapPriceNotice::status, "status"),
                  field(&MapPriceNotice::message, "message"), op("Explain", &MapPriceNotice::Explain))
