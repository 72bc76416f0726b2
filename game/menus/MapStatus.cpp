/*
 * Carries out the purchase of a map. A press picks the currency from the two costs, refreshes both
 * balances and goes to buyAirport or buyOffRoad. Either one checks the balance, stores the reduced
 * balance together with the unlock flag, and only then updates the controls, the MapManager's
 * flag, the balance text and the garage. Coins and Diamonds are copies of what the store holds, so
 * they are read again before being spent.
 */
#include "game/menus/MapStatus.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/ProgressKeys.h"
#include "game/garage/CarGarageManager.h"
#include "game/menus/MapManager.h"

namespace revline {

namespace {
// Tolerates an unset reference, as makeClickable does, so a button that sells one map can leave
// the other map's objects unset.
void hide(const Ref<GameObject>& object) {
    if (GameObject* o = object.get()) o->setActive(false);
}
void makeClickable(const Ref<Button>& button) {
    if (Button* b = button.get()) b->interactable = true;
}
}  // namespace

void MapStatus::readBalances() {
    const PrefsStore& store = prefs();
    Coins = store.getInt(keys::str(keys::Coins), 0);
    Diamonds = store.getInt(keys::str(keys::Diamonds), 0);
}

// MapPriceNotice compares prices with these fields before a press refreshes them, so they are
// loaded as soon as the component is enabled.
void MapStatus::OnEnable() { readBalances(); }

void MapStatus::MapUnlockButtonPressed() {
    const bool coins = CoinCost > 0;
    const bool diamonds = DiamondCost > 0;
    // Equal means that both costs are set or neither is, and then no map is singled out: 50 and 20
    // stop here, as do 0 and 0, while 50 and 0 buys Airport.
    if (coins == diamonds) return;
    // Something else may have spent or granted since the screen opened (the other unlock button,
    // a reward): pay from what the store holds now, so no balance change is undone.
    readBalances();
    if (coins) buyAirport();
    else buyOffRoad();
}

// An exact balance is enough: 100 coins at a cost of 100 leaves 0. Since the test comes before the
// subtraction, the balance cannot drop below zero.
void MapStatus::buyAirport() {
    if (Coins < CoinCost) {
        log().info("Not Enough Coins To Unlock Map");
        return;
    }
    Coins -= CoinCost;
    log().info("Coins : " + std::to_string(Coins));
    // Has to come before updateGarage, which reads the balances back from the store.
    storePurchase(keys::Coins, Coins, keys::IsAirportLocked);
    hide(airportUnlockButtonGO);
    makeClickable(airportButton);
    hide(airportUnlockImage);
    hide(TryForFreeAP);
    // MapManager takes its flags from the store only in OnEnable, so a screen that is already open
    // needs this one set here.
    if (MapManager* maps = MM.get()) maps->isAirportLocked = false;
    if (Text* t = VGCoinsTextUI.get()) t->text = std::to_string(Coins);
    updateGarage();
}

// Follows the order of buyAirport with diamonds: a refusal returns before a balance, a stored
// value or a control has changed.
void MapStatus::buyOffRoad() {
    if (Diamonds < DiamondCost) {
        log().info("Not Enough Diamonds To Unlock Map");
        return;
    }
    log().info("Diamonds Needed To Unlock Map :" + std::to_string(DiamondCost));
    Diamonds -= DiamondCost;
    log().info("Diamonds : " + std::to_string(Diamonds));
    storePurchase(keys::Diamonds, Diamonds, keys::IsOffRoadLocked);
    hide(OffRoadUnlockButtonGO);
    makeClickable(OffRoadButton);
    hide(OffRoadUnlockImage);
    hide(TryForFreeOR);
    if (MapManager* maps = MM.get()) maps->isOffRoadLocked = false;
    if (Text* t = VGDiamondsUIText.get()) t->text = std::to_string(Diamonds);
    updateGarage();
}

// Balance and unlock in one commit: a kill in between must not leave the map paid for and locked.
void MapStatus::storePurchase(std::string_view balanceKey, int balance, std::string_view unlockKey) {
    // Both writes fall between the opening of the transaction and its commit. The 1 stored for the
    // map is what MapManager reads as open.
    PrefsStore::Transaction purchase(prefs());
    prefs().setInt(keys::str(balanceKey), balance);
    prefs().setInt(keys::str(unlockKey), 1);
    purchase.commit();
}

void MapStatus::updateGarage() {
    CarGarageManager* garage = CGM.get();
    if (!garage) return;
    // The store holds both balances after every purchase on this screen; the garage copies them.
    const PrefsStore& store = prefs();
    garage->Coins = store.getInt(keys::str(keys::Coins), 0);
    garage->Diamonds = store.getInt(keys::str(keys::Diamonds), 0);
    // Called after both fields are set, so that it works from the new amounts.
    garage->showBalances();
}

}  // namespace revline

using revline::MapStatus;
REVLINE_COMPONENT(MapStatus, field(&MapStatus::CoinCost, "CoinCost"), field(&MapStatus::DiamondCost, "DiamondCost"),
                  field(&MapStatus::Coins, "Coins"), field(&MapStatus::Diamonds, "Diamonds"),
                  field(&MapStatus::VGCoinsTextUI, "VGCoinsTextUI"),
                  field(&MapStatus::VGDiamondsUIText, "VGDiamondsUIText"),
                  field(&MapStatus::airportUnlockButtonGO, "airportUnlockButtonGO"),
                  field(&MapStatus::OffRoadUnlockButtonGO, "OffRoadUnlockButtonGO"),
                  field(&MapStatus::airportButton, "airportButton"), field(&MapStatus::OffRoadButton, "OffRoadButton"),
                  field(&MapStatus::airportUnlockImage, "airportUnlockImage"),
                  field(&MapStatus::OffRoadUnlockImage, "OffRoadUnlockImage"), field(&MapStatus::CGM, "CGM"),
                  field(&MapStatus::MM, "MM"), field(&MapStatus::TryForFreeAP, "TryForFreeAP"),
                  field(&MapStatus::TryForFreeOR, "TryForFreeOR"),
                  op("MapUnlockButtonPressed", &MapStatus::MapUnlockButtonPressed))
