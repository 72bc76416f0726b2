/*
 * Brings the two paid maps' controls in line with the store whenever the screen is enabled.
 * OnEnable reads each map's flag into its PaidMapControls, and applyLock derives the locked state
 * and the controls from it. Currency is the key throughout: it picks both the catalogue's map and
 * the matching controls.
 */
#include "game/menus/MapManager.h"

#include "engine/core/Reflection.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/MapCatalogue.h"

namespace revline {

namespace {
constexpr Currency kPaid[] = {Currency::Coins, Currency::Diamonds};

// Stored 1 opens the map, 0 locks it; any other value leaves the screen as it is.
void applyLock(PaidMapControls& map) {
    if (map.stored != 0 && map.stored != 1) return;
    // Stored 0 disables the map button and shows the unlock and try-for-free controls; 1 does the
    // reverse.
    map.locked = map.stored == 0;
    if (Button* b = map.mapButton.get()) b->interactable = !map.locked;
    if (GameObject* o = map.unlockControl.get()) o->setActive(map.locked);
    if (GameObject* o = map.tryForFree.get()) o->setActive(map.locked);
}
}  // namespace

void MapManager::OnEnable() {
    const MapCatalogue& maps = MapCatalogue::of(engine());
    for (Currency c : kPaid) {
        PaidMapControls& map = paidMap(c);
        map.stored = prefs().getInt(maps.paid(c).lockKey, 0);
        applyLock(map);
    }
}

void MapManager::unlocked(std::string_view lockKey) {
    const MapCatalogue& maps = MapCatalogue::of(engine());
    // Clears only the locked flag; stored and the controls are not touched here. A key belonging
    // to neither paid map changes nothing.
    for (Currency c : kPaid)
        if (maps.paid(c).lockKey == lockKey) paidMap(c).locked = false;
}

}  // namespace revline

using revline::MapManager;
using revline::PaidMapControls;
// Scene data uses these quoted names, so they must stay even though the members are called
// otherwise. Note that "airportButtonGO" is the unlock control, not the map button.
REVLINE_COMPONENT(MapManager, field(&MapManager::coinMap, &PaidMapControls::locked, "isAirportLocked"),
                  field(&MapManager::diamondMap, &PaidMapControls::locked, "isOffRoadLocked"),
                  field(&MapManager::coinMap, &PaidMapControls::stored, "isAirportLockedInt"),
                  field(&MapManager::diamondMap, &PaidMapControls::stored, "isOffRoadLockedInt"),
                  field(&MapManager::coinMap, &PaidMapControls::mapButton, "airportButton"),
                  field(&MapManager::diamondMap, &PaidMapControls::mapButton, "OffRoadButton"),
                  field(&MapManager::coinMap, &PaidMapControls::unlockControl, "airportButtonGO"),
                  field(&MapManager::diamondMap, &PaidMapControls::unlockControl, "OffRoadButtonGO"),
                  field(&MapManager::coinMap, &PaidMapControls::tryForFree, "TryForFreeAP"),
                  field(&MapManager::diamondMap, &PaidMapControls::tryForFree, "TryForFreeOR"))
