/*
 * On first contact, stores 1 under the item's name in the preferences and destroys its own object.
 */
#include "game/driving/UnlockItem.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/PrefsStore.h"

namespace revline {

void UnlockItem::OnTriggerEnter(Collider&) {
    if (used_) return;
    // Set first, so further contacts arriving before the object is gone do nothing.
    used_ = true;
    prefs().setInt(itemName, 1);
    engine().destroy(&gameObject());
}

}  // namespace revline

using revline::UnlockItem;
REVLINE_COMPONENT(UnlockItem, field(&UnlockItem::itemName, "itemName"))
