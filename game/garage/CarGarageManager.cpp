/*
 * Runs the garage screen: browsing cars, showing price and lock state, buying, and passing the
 * chosen car on to map selection or upgrades. Start fills the car list from the child objects; the
 * arrow buttons move shownCar, and ChangeCars makes that car the active one and redraws its
 * widgets. UnlockCar and SelectCar work on the active car, while the upgrade and statistics
 * methods go by shownCar. Locks and choices are saved in the prefs by the car object's name.
 */
#include "game/garage/CarGarageManager.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/ProgressKeys.h"
#include "game/garage/CarsStatus.h"
#include "game/menus/MapManager.h"

namespace revline {

namespace {
// Unassigned widgets are skipped, so callers can name each widget without checking it first.
void show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->setActive(shown);
}
void setText(const Ref<Text>& text, const std::string& s) {
    if (Text* t = text.get()) t->text = s;
}
std::string textOf(const Ref<Text>& text) { return text ? text->text : std::string(); }
void setSlider(const Ref<Slider>& slider, float v) {
    if (Slider* s = slider.get()) s->setValue(v);
}
}  // namespace

// Null stands both for an index past the end and for an empty slot, so callers need a single
// check.
GameObject* CarGarageManager::carAt(size_t i) const {
    if (i >= cars.size()) return nullptr;
    Transform* t = cars[i].get();
    return t ? &t->gameObject() : nullptr;
}

int CarGarageManager::coins() const { return Balances(prefs()).get(Currency::Coins); }
void CarGarageManager::setCoins(int n) { Balances(prefs()).set(Currency::Coins, n); }
int CarGarageManager::diamonds() const { return Balances(prefs()).get(Currency::Diamonds); }
void CarGarageManager::setDiamonds(int n) { Balances(prefs()).set(Currency::Diamonds, n); }

void CarGarageManager::showBalances() {
    setText(coinsText, std::to_string(coins()));
    setText(diamondsText, std::to_string(diamonds()));
}

void CarGarageManager::showStatistics(const CarsStatus& status) {
    setSlider(topSpeedSlider, status.Max_speed);
    setSlider(torqueSlider, status.Max_Torque);
    setSlider(brakeSlider, status.Braking);
}

void CarGarageManager::Start() {
    showBalances();
    // The call above fills the texts at once; the callback redraws both whichever currency it is
    // told about, so its arguments go unused.
    balancesShown_ = Balances(prefs()).watch([this](Currency, int) { showBalances(); });

    Transform& self = transform();
    // Rebuilt from the children, replacing whatever cars held, so child order decides the order of
    // browsing.
    cars.assign(static_cast<size_t>(self.childCount()), Ref<Transform>());
    for (int i = 0; i < self.childCount(); ++i) {
        Transform* child = self.child(i);
        cars[static_cast<size_t>(i)] = child;
        GameObject& car = child->gameObject();
        if (!car.activeSelf()) continue;
        log().info("Current Car From List: " + car.name);
        if (const auto* status = car.getComponent<CarsStatus>()) showStatistics(*status);
    }
}

void CarGarageManager::ButtonPressedRight() {
    const int count = static_cast<int>(cars.size());
    if (count == 0) return;
    shownCar = shownCar + 1;
    // Wraps past the end: with 3 cars, 2 becomes 3 and then 0.
    if (shownCar >= count) shownCar = 0;
    ChangeCars();
}

void CarGarageManager::ButtonPressedLeft() {
    const int count = static_cast<int>(cars.size());
    if (count == 0) return;
    // Moving to count before the decrement makes 0 wrap to the last car: with 3 cars, 0 becomes 3
    // and then 2. An index above count is brought back the same way.
    if (shownCar <= 0 || shownCar > count) shownCar = count;
    shownCar = shownCar - 1;
    ChangeCars();
}

// Deactivates each listed car except the one at shownCar, then redraws the widgets from that car's
// status. A car without a status is still shown, but the widgets keep their previous state.
void CarGarageManager::ChangeCars() {
    for (size_t i = 0; i < cars.size(); ++i) {
        GameObject* car = carAt(i);
        if (!car) continue;
        if (static_cast<int>(i) != shownCar) {
            car->setActive(false);
            continue;
        }
        car->setActive(true);  // the car status re-reads the store here
        auto* status = car->getComponent<CarsStatus>();
        if (!status) continue;
        showStatistics(*status);
        if (!status->isLocked) {
            log().info("Car Unlocked");
            // An owned car needs only Play; the rest are hidden explicitly because the car shown
            // before may have left them on.
            show(PlayButton, true);
            show(LockedImage, false);
            show(UnlockButton, false);
            show(CoinImage, false);
            show(DiamondImage, false);
            show(TryCarForFreeButton, false);
            show(PrizeNote, false);
            continue;
        }
        log().info("Car Locked");
        show(PlayButton, false);
        show(LockedImage, true);
        // The unlock button and the prize note get opposite flags, so a locked prize car shows its
        // note in place of the button.
        show(UnlockButton, !status->prize);
        show(PrizeNote, status->prize);
        show(TryCarForFreeButton, true);
        log().info("Coins :" + textOf(coinsText));
        log().info("Diamonds :" + textOf(diamondsText));
        switch (status->priceKind()) {
        case CarsStatus::PriceKind::Coins:
            log().info("Can Be Unlocked By Coin");
            // Both icons are set in each sale case, because the previous car may have been priced
            // in the other currency.
            show(DiamondImage, false);
            show(CoinImage, true);
            setText(CarCostText, std::to_string(status->CoinCost));
            break;
        case CarsStatus::PriceKind::Diamonds:
            log().info("Can Be Unlocked By Diamond");
            show(DiamondImage, true);
            show(CoinImage, false);
            setText(CarCostText, std::to_string(status->DiamondCost));
            break;
        case CarsStatus::PriceKind::NotForSale: log().info("Cannot Be Unlocked !!"); break;
        }
    }
}

// Takes the price and unlocks the car, or shows the not-enough message and returns with balance
// and lock unchanged. Play and the lock image are not touched here; ChangeCars redraws them when
// the unlocked window is closed.
void CarGarageManager::buyWith(CarsStatus& status, Currency currency, int cost, const char* notEnough,
                               const char* totalAfter) {
    int balance = Balances(prefs()).get(currency);
    // A balance equal to the cost is enough: 500 against a price of 500 goes through and leaves 0.
    if (balance < cost) {
        log().info(notEnough);
        show(notEnoughMessage, true);
        return;
    }
    log().info("UNLOCKED!!");
    show(UnlockButton, false);
    show(TryCarForFreeButton, false);
    balance -= cost;
    // One commit: a kill in between must not leave the price paid and the car locked.
    PrefsStore::Transaction purchase(prefs());
    Balances(prefs()).set(currency, balance);
    status.isLocked = false;
    // Stored under the object's name with 0 for unlocked, so renaming a car object cuts it off
    // from its saved lock.
    prefs().setInt(keys::forCar(status.gameObject().name, keys::IsLockedSuffix), 0);
    purchase.commit();
    log().info(totalAfter + std::to_string(balance));
    show(unlockedMessage, true);
    // Both arrows stay hidden until the unlocked window is closed, so they cannot change the car
    // while it is up.
    show(LeftButtonUI, false);
    show(RightButtonUI, false);
}

void CarGarageManager::UnlockCar() {
    for (size_t i = 0; i < cars.size(); ++i) {
        GameObject* car = carAt(i);
        // The car on offer is recognised by being active; ChangeCars leaves at most one listed car
        // in that state.
        if (!car || !car->activeSelf()) continue;
        chosenCar = car->name;
        log().info("Desired Car To Unlock : " + car->name);
        auto* status = car->getComponent<CarsStatus>();
        if (!status) continue;
        switch (status->priceKind()) {
        case CarsStatus::PriceKind::Coins:
            buyWith(*status, Currency::Coins, status->CoinCost, "Not Enough Coins", "Total CoinS After Purchasing: ");
            break;
        case CarsStatus::PriceKind::Diamonds:
            buyWith(*status, Currency::Diamonds, status->DiamondCost, "Not Enough Diamonds",
                    "Total Diamonds After Purchasing: ");
            break;
        case CarsStatus::PriceKind::NotForSale: break;
        }
    }
}

void CarGarageManager::SelectCar() {
    for (size_t i = 0; i < cars.size(); ++i) {
        GameObject* car = carAt(i);
        if (!car || !car->activeSelf()) continue;
        chosenCar = car->name;
        prefs().setString(keys::str(keys::CurrentCar), car->name);
        log().info("Selected Car : " + car->name);
        show(MapSelectionPanel, true);  // the map manager refreshes its flags here
        // Read after the panel is opened, since that step refreshes the lock flags; the reverse
        // order would copy old ones.
        if (MapManager* maps = mapManager.get()) {
            show(coinMapLockedImage, maps->coinMap.locked);
            show(diamondMapLockedImage, maps->diamondMap.locked);
        }
    }
}

void CarGarageManager::MapSelectionBackButtonPressed() { show(MapSelectionPanel, false); }

void CarGarageManager::UpgradeButtonPressed() {
    GameObject* car = shownCar >= 0 ? carAt(static_cast<size_t>(shownCar)) : nullptr;
    if (!car) return;
    // Written before the panel is enabled, because the panel goes by this name as it opens.
    prefs().setString(keys::str(keys::CurrentCarForUpgrade), car->name);
    GameObject* panel = UpgradePanel.get();
    if (!panel) return;
    // Re-enabling makes the panel copy the named car's statistics afresh.
    if (panel->activeSelf()) panel->setActive(false);
    panel->setActive(true);
}

void CarGarageManager::UpgradeBackButtonPressed() { show(UpgradePanel, false); }

// Redraws the three sliders alone, leaving selection, buttons and price as they are.
void CarGarageManager::RefreshStatistics() {
    const GameObject* car = shownCar >= 0 ? carAt(static_cast<size_t>(shownCar)) : nullptr;
    if (const CarsStatus* status = car ? car->getComponent<CarsStatus>() : nullptr) showStatistics(*status);
}

void CarGarageManager::NotEnoughCoinsCloseButtonPressed() { show(notEnoughMessage, false); }

void CarGarageManager::UnlockedWindowCloseButtonPressed() {
    show(unlockedMessage, false);
    show(LeftButtonUI, true);
    show(RightButtonUI, true);
    // Redraws the shown car from its updated status, so after a purchase Play appears and the lock
    // image goes.
    if (!cars.empty()) ChangeCars();
}

}  // namespace revline

using revline::CarGarageManager;
// The strings are separate from the member names and several differ, such as "value" for shownCar,
// so renaming a member should leave its string alone. Coins and Diamonds are registered through
// getter and setter because the class holds no balance field for them.
REVLINE_COMPONENT(
    CarGarageManager, field(&CarGarageManager::shownCar, "value"), field(&CarGarageManager::cars, "cars"),
    field(&CarGarageManager::chosenCar, "CurrentPlayerCar"), field(&CarGarageManager::LockedImage, "LockedImage"),
    field(&CarGarageManager::topSpeedSlider, "max_speedSlider"), field(&CarGarageManager::brakeSlider, "brakingSlider"),
    field(&CarGarageManager::torqueSlider, "max_torqueSlider"), field(&CarGarageManager::LeftButtonUI, "LeftButtonUI"),
    field(&CarGarageManager::RightButtonUI, "RightButtonUI"), field(&CarGarageManager::PlayButton, "PlayButton"),
    field(&CarGarageManager::UnlockButton, "UnlockButton"),
    field(&CarGarageManager::MapSelectionPanel, "MapSelectionPanel"),
    field(&CarGarageManager::coinMapLockedImage, "AirportLockedImage"),
    field(&CarGarageManager::diamondMapLockedImage, "OffRoadLockedImage"),
    field(&CarGarageManager::mapManager, "mapManager"), field(&CarGarageManager::coinsText, "CoinsTextUI"),
    field(&CarGarageManager::diamondsText, "DiamondsUIText"), field(&CarGarageManager::CarCostText, "CarCostText"),
    field(&CarGarageManager::CoinImage, "CoinImage"), field(&CarGarageManager::DiamondImage, "DiamondImage"),
    prop<CarGarageManager>("Coins", &CarGarageManager::coins, &CarGarageManager::setCoins),
    prop<CarGarageManager>("Diamonds", &CarGarageManager::diamonds, &CarGarageManager::setDiamonds),
    field(&CarGarageManager::unlockedMessage, "UnlockedWindow"),
    field(&CarGarageManager::notEnoughMessage, "NotEnoughCoins"),
    field(&CarGarageManager::TryCarForFreeButton, "TryCarForFreeButton"),
    field(&CarGarageManager::PrizeNote, "PrizeNote"), field(&CarGarageManager::UpgradePanel, "UpgradePanel"),
    op("ButtonPressedRight", &CarGarageManager::ButtonPressedRight),
    op("ButtonPressedLeft", &CarGarageManager::ButtonPressedLeft), op("UnlockCar", &CarGarageManager::UnlockCar),
    op("SelectCar", &CarGarageManager::SelectCar),
    op("MapSelectionBackButtonPressed", &CarGarageManager::MapSelectionBackButtonPressed),
    op("UpgradeButtonPressed", &CarGarageManager::UpgradeButtonPressed),
    op("UpgradeBackButtonPressed", &CarGarageManager::UpgradeBackButtonPressed),
    op("RefreshStatistics", &CarGarageManager::RefreshStatistics),
    op("NotEnoughCoinsCloseButtonPressed", &CarGarageManager::NotEnoughCoinsCloseButtonPressed),
    op("UnlockedWindowCloseButtonPressed", &CarGarageManager::UnlockedWindowCloseButtonPressed))
