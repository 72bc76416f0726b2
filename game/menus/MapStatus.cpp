#include "game/menus/MapStatus.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/ProgressKeys.h"
#include "game/garage/CarGarageManager.h"
#include "game/menus/MapManager.h"

namespace revline {

namespace {
void hide(const Ref<GameObject>& object) {
    if (GameObject* o = object.get()) o->setActive(false);
}
void makeClickable(const Ref<Button>& button) {
    if (Button* b = button.get()) b->interactable = true;
}
}  // namespace

int MapStatus::coins() const { return Balances(prefs()).get(Currency::Coins); }
void MapStatus::setCoins(int n) { Balances(prefs()).set(Currency::Coins, n); }
int MapStatus::diamonds() const { return Balances(prefs()).get(Currency::Diamonds); }
void MapStatus::setDiamonds(int n) { Balances(prefs()).set(Currency::Diamonds, n); }

void MapStatus::MapUnlockButtonPressed() {
    const bool coins = CoinCost > 0;
    const bool diamonds = DiamondCost > 0;
    if (coins == diamonds) return;
    if (coins) buyAirport();
    else buyOffRoad();
}

void MapStatus::buyAirport() {
    if (coins() < CoinCost) {
        log().info("Not Enough Coins To Unlock Map");
        return;
    }
    const int balance = coins() - CoinCost;
    log().info("Coins : " + std::to_string(balance));
    storePurchase(Currency::Coins, balance, keys::IsAirportLocked);
    hide(airportUnlockButtonGO);
    makeClickable(airportButton);
    hide(airportUnlockImage);
    hide(TryForFreeAP);
    if (MapManager* maps = MM.get()) maps->isAirportLocked = false;
    if (Text* t = VGCoinsTextUI.get()) t->text = std::to_string(balance);
}

void MapStatus::buyOffRoad() {
    if (diamonds() < DiamondCost) {
        log().info("Not Enough Diamonds To Unlock Map");
        return;
    }
    const int balance = diamonds() - DiamondCost;
    log().info("Diamonds Needed To Unlock Map :" + std::to_string(DiamondCost));
    log().info("Diamonds : " + std::to_string(balance));
    storePurchase(Currency::Diamonds, balance, keys::IsOffRoadLocked);
    hide(OffRoadUnlockButtonGO);
    makeClickable(OffRoadButton);
    hide(OffRoadUnlockImage);
    hide(TryForFreeOR);
    if (MapManager* maps = MM.get()) maps->isOffRoadLocked = false;
    if (Text* t = VGDiamondsUIText.get()) t->text = std::to_string(balance);
}

// Balance and unlock in one commit: a kill in between must not leave the map paid for and locked.
void MapStatus::storePurchase(Currency currency, int balance, std::string_view unlockKey) {
    PrefsStore::Transaction purchase(prefs());
    Balances(prefs()).set(currency, balance);
    prefs().setInt(keys::str(unlockKey), 1);
    purchase.commit();
}

}  // namespace revline

using revline::MapStatus;
REVLINE_COMPONENT(MapStatus, field(&MapStatus::CoinCost, "CoinCost"), field(&MapStatus::DiamondCost, "DiamondCost"),
                  prop<MapStatus>("Coins", &MapStatus::coins, &MapStatus::setCoins),
                  prop<MapStatus>("Diamonds", &MapStatus::diamonds, &MapStatus::setDiamonds),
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
