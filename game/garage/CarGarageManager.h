#pragma once
// The garage screen: the cars are the children of this object and one is on show at a time.
// Browsing wraps around; the car on show gets its statistics on the sliders and either the play
// button or the lock panel with its price. The balances shown follow the store, whoever changes
// them.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/core/Transform.h"
#include "engine/ui/Widgets.h"
#include "game/core/Balances.h"

namespace revline {

class CarsStatus;
class MapManager;

class CarGarageManager : public Component {
public:
    int shownCar = 0;
    std::vector<Ref<Transform>> cars;
    std::string chosenCar;
    Ref<GameObject> LockedImage;
    Ref<Slider> topSpeedSlider;
    Ref<Slider> brakeSlider;
    Ref<Slider> torqueSlider;
    Ref<GameObject> LeftButtonUI;
    Ref<GameObject> RightButtonUI;
    Ref<GameObject> PlayButton;
    Ref<GameObject> UnlockButton;
    Ref<GameObject> MapSelectionPanel;
    // The coin map's and the diamond map's lock pictures on the map choice.
    Ref<GameObject> coinMapLockedImage;
    Ref<GameObject> diamondMapLockedImage;
    Ref<MapManager> mapManager;
    Ref<Text> coinsText;
    Ref<Text> diamondsText;
    Ref<Text> CarCostText;
    Ref<GameObject> CoinImage;
    Ref<GameObject> DiamondImage;
    Ref<GameObject> unlockedMessage;
    Ref<GameObject> notEnoughMessage;
    Ref<GameObject> TryCarForFreeButton;
    // Says how a prize car (CarsStatus.prize) is won; shown instead of UNLOCK.
    Ref<GameObject> PrizeNote;
    // The upgrade panel, opened for the car on show.
    Ref<GameObject> UpgradePanel;

    void ButtonPressedRight();
    void ButtonPressedLeft();
    void UnlockCar();
    void SelectCar();
    void MapSelectionBackButtonPressed();
    // Names the car on show for the upgrade panel, then opens the panel.
    void UpgradeButtonPressed();
    void UpgradeBackButtonPressed();
    // The sliders show the car on show's statistics as its status now reads them.
    void RefreshStatistics();
    void NotEnoughCoinsCloseButtonPressed();
    // Closes the purchase message, brings the browse buttons back and shows the bought car as open.
    void UnlockedWindowCloseButtonPressed();

    // The balances, read from and written to the store (scene data's "Coins" and "Diamonds").
    int coins() const;
    void setCoins(int n);
    int diamonds() const;
    void setDiamonds(int n);

    void Start() override;

private:
    void ChangeCars();
    void showBalances();
    void showStatistics(const CarsStatus& status);
    void buyWith(CarsStatus& status, Currency currency, int cost, const char* notEnough, const char* totalAfter);
    GameObject* carAt(size_t i) const;

    Connection balancesShown_;
};

}  // namespace revline
