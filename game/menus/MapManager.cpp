/*
 * Turns two stored flags into the state of the map selection screen. OnEnable reads both, keeps
 * the raw numbers in the Int fields and hands each, with its own controls, to applyLock, which
 * sets the lock flag, the button and the two objects together.
 */
#include "game/menus/MapManager.h"

#include "engine/core/Reflection.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/ProgressKeys.h"

namespace revline {

namespace {
// Stored 1 opens the map, 0 locks it; any other value leaves the screen as it is.
void applyLock(int stored, bool& locked, const Ref<Button>& mapButton, const Ref<GameObject>& unlockControl,
               const Ref<GameObject>& tryForFree) {
    if (stored != 0 && stored != 1) return;
    // The stored number runs opposite to the key's wording: 1 under IsAirportLocked gives isLocked
    // false, so the map button becomes interactable and the unlock and try-for-free objects are
    // hidden.
    const bool isLocked = stored == 0;
    locked = isLocked;
    if (Button* b = mapButton.get()) b->interactable = !isLocked;
    if (GameObject* o = unlockControl.get()) o->setActive(isLocked);
    if (GameObject* o = tryForFree.get()) o->setActive(isLocked);
}
}  // namespace

void MapManager::OnEnable() {
    const PrefsStore& store = prefs();
    // Both flags default to 0, so a map counts as locked until a 1 has been stored for it.
    isAirportLockedInt = store.getInt(keys::str(keys::IsAirportLocked), 0);
    isOffRoadLockedInt = store.getInt(keys::str(keys::IsOffRoadLocked), 0);
    applyLock(isAirportLockedInt, isAirportLocked, airportButton, airportButtonGO, TryForFreeAP);
    applyLock(isOffRoadLockedInt, isOffRoadLocked, OffRoadButton, OffRoadButtonGO, TryForFreeOR);
}

}  // namespace revline

using revline::MapManager;
REVLINE_COMPONENT(MapManager, field(&MapManager::isAirportLocked, "isAirportLocked"),
                  field(&MapManager::isOffRoadLocked, "isOffRoadLocked"),
                  field(&MapManager::isAirportLockedInt, "isAirportLockedInt"),
                  field(&MapManager::isOffRoadLockedInt, "isOffRoadLockedInt"),
                  field(&MapManager::airportButton, "airportButton"),
                  field(&MapManager::OffRoadButton, "OffRoadButton"),
                  field(&MapManager::airportButtonGO, "airportButtonGO"),
                  field(&MapManager::OffRoadButtonGO, "OffRoadButtonGO"),
                  field(&MapManager::TryForFreeAP, "TryForFreeAP"), field(&MapManager::TryForFreeOR, "TryForFreeOR"))
