/*
 * Tells the player why a map cannot be bought yet. Explain reads the map's current offer and the
 * balance in that currency, and opens the message box only when the balance falls short.
 */
#include "game/menus/MapPriceNotice.h"

#include "engine/core/Reflection.h"
#include "game/core/Balances.h"
#include "game/menus/MapStatus.h"
#include "game/menus/MessageBox.h"

namespace revline {

void MapPriceNotice::Explain() {
    if (!status || !message) return;
    // The same test the unlock makes.
    const auto offer = status->offer();
    if (!offer) return;
    const int have = Balances(prefs()).get(offer->currency);
    // Having exactly the price is enough: at a price of 500, a balance of 500 stays silent and 499
    // brings up the message.
    if (have >= offer->price) return;
    const bool coins = offer->currency == Currency::Coins;
    message->show(coins ? "Not enough coins" : "Not enough diamonds",
                  mapName + " costs " + std::to_string(offer->price) + (coins ? " coins" : " diamonds") +
                      ". You have " + std::to_string(have) + ". Collect more on the maps, or try it free.");
}

}  // namespace revline

using revline::MapPriceNotice;
REVLINE_COMPONENT(MapPriceNotice, field(&MapPriceNotice::mapName, "mapName"), field(&MapPriceNotice::status, "status"),
                  field(&MapPriceNotice::message, "message"), op("Explain", &MapPriceNotice::Explain))
