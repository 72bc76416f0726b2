#pragma once
// The map selection screen's two paid maps: each time the screen is shown it reads their unlocks
// from the store and sets their map buttons, unlock controls and try-for-free buttons. Every other
// map's card (MapCard) follows the store by itself; City has no lock.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"
#include "game/core/Balances.h"

namespace revline {

// One of the two paid maps every garage has, as the screen last found it.
struct PaidMapControls {
    bool locked = false;
    int stored = 0;  // its store flag at the last refresh
    Ref<Button> mapButton;
    Ref<GameObject> unlockControl;
    Ref<GameObject> tryForFree;
};

class MapManager : public Component {
public:
    // The map a coin price alone buys and the one a diamond price alone buys (scene data calls
    // their fields "airport..." and "OffRoad...").
    PaidMapControls coinMap;
    PaidMapControls diamondMap;

    PaidMapControls& paidMap(Currency currency) { return currency == Currency::Coins ? coinMap : diamondMap; }
    // A purchase opened the map whose store flag is `lockKey`.
    void unlocked(std::string_view lockKey);

    void OnEnable() override;
};

}  // namespace revline
