/*
 * Lets the showroom start an item only when it is owned: an owned selection is handed to the
 * manager's own play(), and anything else ends in a message saying how to get it.
 */
#include "game/showroom/ItemPlayGuard.h"

#include "engine/core/Reflection.h"
#include "game/menus/MessageBox.h"
#include "game/showroom/ItemManager.h"

namespace revline {

void ItemPlayGuard::play() {
    ItemManager* m = manager.get();
    if (!m || m->items.empty()) return;
    // selected() turns a stored selection outside the catalogue into 0, so this index is valid
    // only because the empty list has already returned.
    const ItemManager::Item& item = m->items[static_cast<size_t>(m->selected())];
    if (m->owned(item)) {
        m->play();
        return;
    }
    if (!message) return;
    const std::string& name = ItemManager::shownName(item);
    if (item.doNotUnlockWithCoins)
        message->show("Find this item first", name + " is not for sale: find it on the road and it is yours.");
    else
        message->show("Buy this item first", name + " costs " + ItemManager::priceText(item.itemPrice) + " " +
                                                 m->shownCoinsName() + ". Buy it, then play it.");
}

}  // namespace revline

using revline::ItemPlayGuard;
REVLINE_COMPONENT(ItemPlayGuard, field(&ItemPlayGuard::manager, "manager"), field(&ItemPlayGuard::message, "message"),
                  op("play", &ItemPlayGuard::play))
