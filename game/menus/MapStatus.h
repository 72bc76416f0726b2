#pragma once
// One map unlock button. It buys the catalogue's map it names (`map`), at that map's price; a
// button that names none buys by its prices as every scene has it: a coin price alone buys the
// built-in coin map (Airport), a diamond price alone the diamond one (OffRoad), and anything else
// makes the button inert.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"
#include "game/core/Balances.h"

namespace revline {

class CarGarageManager;
class MapManager;
struct MapRecord;

// A map's controls on the screen, as a purchase changes them.
struct MapControls {
    Ref<GameObject> unlockButton;  // hidden
    Ref<Button> mapButton;  // made clickable
    Ref<GameObject> unlockImage;  // hidden
    Ref<GameObject> tryForFree;  // hidden

    bool set() const { return unlockButton || mapButton || unlockImage || tryForFree; }
};

class MapStatus : public Component {
public:
    // What the button sells.
    struct Offer {
        const MapRecord* map;
        int price;
        Currency currency;
    };

    int CoinCost = 0;
    int DiamondCost = 0;
    std::string map;  // the catalogue's scene name of the map; empty: the built-in one its prices name
    Ref<Text> coinsText;  // shows the balance after a coin purchase
    Ref<Text> diamondsText;  // and after a diamond purchase
    // Its own map's controls; while none is set, those of the map of the currency it sells
    // (scene data: "airport..." and "OffRoad...", the two paid maps every garage has).
    MapControls controls;
    MapControls coinMap;
    MapControls diamondMap;
    // The garage follows the store by itself; kept so scenes that name it still load.
    Ref<CarGarageManager> garage;
    Ref<MapManager> mapManager;

    void MapUnlockButtonPressed();

    // Null when the button is inert.
    std::optional<Offer> offer() const;

    // The balances, read from and written to the store (scene data's "Coins" and "Diamonds").
    int coins() const;
    void setCoins(int n);
    int diamonds() const;
    void setDiamonds(int n);

private:
    void buy(const Offer& offer);
};

}  // namespace revline
