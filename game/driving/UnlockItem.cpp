/*
 * Records an item as owned in the prefs and removes the pick-up when something other than a rival
 * driver enters its trigger.
 */
#include "game/driving/UnlockItem.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PrefsStore.h"
#include "game/driving/RivalDriver.h"

namespace revline {

void UnlockItem::OnTriggerEnter(Collider& other) {
    if (used_ || RivalDriver::drives(other.gameObject())) return;  // the player's to find
    // Set before the destroy request, so a second collider entering meanwhile is ignored.
    used_ = true;
    prefs().setInt(itemName, 1);
    engine().destroy(&gameObject());
}

}  // namespace revline

using revline::UnlockItem;
REVLINE_COMPONENT(UnlockItem, field(&UnlockItem::itemName, "itemName"))
