#pragma once
// One map unlock button. Its prices say which map it opens: a coin price alone opens Airport, a
// diamond price alone opens OffRoad; anything else makes the button inert.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"
#include "game/core/Balances.h"

namespace revline {

class CarGarageManager;
class MapManager;

class MapStatus : public Component {
public:
    int CoinCost = 0;
    int DiamondCost = 0;
    Ref<Text> VGCoinsTextUI;
    Ref<Text> VGDiamondsUIText;
    Ref<GameObject> airportUnlockButtonGO;
    Ref<GameObject> OffRoadUnlockButtonGO;
    Ref<Button> airportButton;
    Ref<Button> OffRoadButton;
    Ref<GameObject> airportUnlockImage;
    Ref<GameObject> OffRoadUnlockImage;
    Ref<CarGarageManager> CGM;
    Ref<MapManager> MM;
    Ref<GameObject> TryForFreeAP;
    Ref<GameObject> TryForFreeOR;

    void MapUnlockButtonPressed();

    // The balances, read from and written to the store (scene data's "Coins" and "Diamonds").
    int coins() const;
    void setCoins(int n);
    int diamonds() const;
    void setDiamonds(int n);

private:
    void buyAirport();
    void buyOffRoad();
    void storePurchase(Currency currency, int balance, std::string_view unlockKey);
};

}  // namespace revline
