/*
 * Sells one map for coins or diamonds when its unlock button is pressed. offer() settles which
 * map, price and currency apply, from the catalogue or from the button's own prices. buy() then
 * checks the balance, commits payment and unlock together, and only after that changes the
 * controls on the screen. Balances are read from the store at each use and no copy is kept here.
 */
#include "game/menus/MapStatus.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/MapCatalogue.h"
#include "game/garage/CarGarageManager.h"
#include "game/menus/MapManager.h"

namespace revline {

namespace {
// A control the scene left unset is skipped, so a button may come with only some of its controls.
void hide(const Ref<GameObject>& object) {
    if (GameObject* o = object.get()) o->setActive(false);
}
}  // namespace

// These four go straight to the store: a read can't be stale, and a set changes the player's
// stored balance.
int MapStatus::coins() const { return Balances(prefs()).get(Currency::Coins); }
void MapStatus::setCoins(int n) { Balances(prefs()).set(Currency::Coins, n); }
int MapStatus::diamonds() const { return Balances(prefs()).get(Currency::Diamonds); }
void MapStatus::setDiamonds(int n) { Balances(prefs()).set(Currency::Diamonds, n); }

// A named map with a positive catalogue price is sold at that price and the button's own costs are
// ignored. Otherwise the costs decide: CoinCost 500 with DiamondCost 0 asks 500 coins, while 500
// with 20, or 0 with 0, sells nothing.
std::optional<MapStatus::Offer> MapStatus::offer() const {
    const MapCatalogue& maps = MapCatalogue::of(engine());
    const MapRecord* named = nullptr;
    if (!map.empty()) {
        named = maps.find(map);
        if (!named) {
            engine().warnOnce("MapStatus:" + map, "MapStatus on " + gameObject().path() + ": no map \"" + map +
                                                      "\" in " + MapCatalogue::kFile + "; the button sells nothing");
            return std::nullopt;
        }
        if (named->price > 0) return Offer{named, named->price, named->currency};
    }
    // The prices on the button: exactly one of them positive.
    const bool coinPrice = CoinCost > 0, diamondPrice = DiamondCost > 0;
    // Equal means both costs are positive or neither is. Past this line exactly one is, so testing
    // coinPrice alone settles currency and price.
    if (coinPrice == diamondPrice) return std::nullopt;
    const Currency currency = coinPrice ? Currency::Coins : Currency::Diamonds;
    // A named map the catalogue gives no price is still sold, at the button's cost. The offer
    // holds a pointer to the record, not a copy, so use it at once rather than keeping it.
    const MapRecord& sold = named ? *named : maps.paid(currency);
    if (sold.lockKey.empty()) return std::nullopt;  // always open: nothing to buy
    return Offer{&sold, coinPrice ? CoinCost : DiamondCost, currency};
}

void MapStatus::MapUnlockButtonPressed() {
    if (const auto o = offer()) buy(*o);
}

void MapStatus::buy(const Offer& offer) {
    const bool coinsPay = offer.currency == Currency::Coins;
    Balances balances(prefs());
    const int have = balances.get(offer.currency);
    // Having exactly the price is enough: 20 diamonds buy a map at 20 and leave 0. A refusal
    // writes nothing and leaves the controls as they were.
    if (have < offer.price) {
        log().info(coinsPay ? "Not Enough Coins To Unlock Map" : "Not Enough Diamonds To Unlock Map");
        return;
    }
    if (!coinsPay) log().info("Diamonds Needed To Unlock Map :" + std::to_string(offer.price));
    const int balance = have - offer.price;
    log().info((coinsPay ? "Coins : " : "Diamonds : ") + std::to_string(balance));
    {
        // Balance and unlock in one commit: a kill in between must not leave the map paid for and locked.
        PrefsStore::Transaction purchase(prefs());
        balances.set(offer.currency, balance);
        prefs().setInt(offer.map->lockKey, 1);
        purchase.commit();
    }
    // The sets are never mixed: if even one of `controls` is set, its unset members are skipped,
    // not taken from the currency's set.
    const MapControls& shown = controls.set() ? controls : coinsPay ? coinMap : diamondMap;
    hide(shown.unlockButton);
    if (Button* b = shown.mapButton.get()) b->interactable = true;
    hide(shown.unlockImage);
    hide(shown.tryForFree);
    if (MapManager* screen = mapManager.get()) screen->unlocked(offer.map->lockKey);
    if (Text* t = (coinsPay ? coinsText : diamondsText).get()) t->text = std::to_string(balance);
}

}  // namespace revline

using revline::MapControls;
using revline::MapStatus;
// The three control sets are filled member by member from flat scene names, so a new member of
// MapControls needs an entry here for each set.
REVLINE_COMPONENT(MapStatus, field(&MapStatus::CoinCost, "CoinCost"), field(&MapStatus::DiamondCost, "DiamondCost"),
                  prop<MapStatus>("Coins", &MapStatus::coins, &MapStatus::setCoins),
                  prop<MapStatus>("Diamonds", &MapStatus::diamonds, &MapStatus::setDiamonds),
                  field(&MapStatus::coinsText, "VGCoinsTextUI"), field(&MapStatus::diamondsText, "VGDiamondsUIText"),
                  field(&MapStatus::coinMap, &MapControls::unlockButton, "airportUnlockButtonGO"),
                  field(&MapStatus::diamondMap, &MapControls::unlockButton, "OffRoadUnlockButtonGO"),
                  field(&MapStatus::coinMap, &MapControls::mapButton, "airportButton"),
                  field(&MapStatus::diamondMap, &MapControls::mapButton, "OffRoadButton"),
                  field(&MapStatus::coinMap, &MapControls::unlockImage, "airportUnlockImage"),
                  field(&MapStatus::diamondMap, &MapControls::unlockImage, "OffRoadUnlockImage"),
                  field(&MapStatus::garage, "CGM"), field(&MapStatus::mapManager, "MM"),
                  field(&MapStatus::coinMap, &MapControls::tryForFree, "TryForFreeAP"),
                  field(&MapStatus::diamondMap, &MapControls::tryForFree, "TryForFreeOR"),
                  field(&MapStatus::map, "map"),
                  field(&MapStatus::controls, &MapControls::unlockButton, "unlockButton"),
                  field(&MapStatus::controls, &MapControls::mapButton, "mapButton"),
                  field(&MapStatus::controls, &MapControls::unlockImage, "unlockImage"),
                  field(&MapStatus::controls, &MapControls::tryForFree, "tryForFree"),
                  op("MapUnlockButtonPressed", &MapStatus::MapUnlockButtonPressed))
