#pragma once
// The map selection screen: each time it is shown it reads the two map unlocks from the store and
// sets the map buttons, unlock controls and try-for-free buttons. City has no lock.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

namespace revline {

class MapManager : public Component {
public:
    bool isAirportLocked = false;
    bool isOffRoadLocked = false;
    int isAirportLockedInt = 0;
    int isOffRoadLockedInt = 0;
    Ref<Button> airportButton;
    Ref<Button> OffRoadButton;
    Ref<GameObject> airportButtonGO;
    Ref<GameObject> OffRoadButtonGO;
    Ref<GameObject> TryForFreeAP;
    Ref<GameObject> TryForFreeOR;

    void OnEnable() override;
};

}  // namespace revline
