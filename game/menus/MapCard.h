#pragma once
// One map's card on the map choice. Each time the choice opens, the card shows what the store
// says: an open map its drive and race buttons, a locked one its lock picture, unlock price and
// try-for-free button, never both. `Follow`, bound after the unlock on its button, shows the drive
// and race buttons once the unlock has made the drive button clickable.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace revline {

class MapCard : public Component {
public:
    // The map's store flag (1 = open); empty for a map that is always open.
    std::string lockKey;
    Ref<GameObject> driveButton;
    Ref<GameObject> raceButton;
    Ref<GameObject> lockedImage;
    Ref<GameObject> unlockButton;
    Ref<GameObject> tryFreeButton;

    void Follow();
    void OnEnable() override;
};

}  // namespace revline
