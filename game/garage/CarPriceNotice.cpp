/*
 * Each time the component is enabled, takes the car on show from the title component, its price
 * from the car's status and the matching balance from the garage, and builds the message box's two
 * texts from them. When a link in that chain is missing, the box keeps the texts it had.
 */
#include "game/garage/CarPriceNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/garage/CarGarageManager.h"
#include "game/garage/CarTitles.h"
#include "game/garage/CarsStatus.h"
#include "game/menus/MessageBox.h"

namespace revline {

void CarPriceNotice::OnEnable() {
    if (!cars || !message || !cars->garage) return;
    const GameObject* car = cars->carOnShow();
    const CarsStatus* status = car ? car->getComponent<CarsStatus>() : nullptr;
    if (!status) return;
    const CarGarageManager& garage = *cars->garage;
    const bool coins = status->priceKind() == CarsStatus::PriceKind::Coins;
    // Without a single price there is no currency to name, so the texts stay as they are; past
    // this line, not coins means diamonds.
    if (!coins && status->priceKind() != CarsStatus::PriceKind::Diamonds) return;
    const int cost = coins ? status->CoinCost : status->DiamondCost;
    const int have = coins ? garage.coins() : garage.diamonds();
    const char* unit = coins ? " coins" : " diamonds";
    message->setTexts(coins ? "Not enough coins" : "Not enough diamonds",
                      "The " + cars->titleOf(car->name) + " costs " + std::to_string(cost) + unit + ". You have " +
                          std::to_string(have) + ". Collect more on the maps.");
}

}  // namespace revline

using revline::CarPriceNotice;
REVLINE_COMPONENT(CarPriceNotice, field(&CarPriceNotice::cars, "cars"), field(&CarPriceNotice::message, "message"))
