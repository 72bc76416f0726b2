#include "game/showroom/LoadItem.h"

#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/ProgressKeys.h"

namespace revline {

void LoadItem::Start() {
    int selection = prefs().getInt(keys::selectedItem(managerIndex), 0);
    // A selection the catalogue no longer has shows the first item, as the showroom does.
    if (selection < 0 || selection >= static_cast<int>(items.size())) selection = 0;
    if (items.empty() || !items[selection]) return;
    Transform* at = itemPosition.get();
    // A copy that cannot be built is left out; the engine warns.
    if (at) engine().instantiate(*items[selection], at->position(), at->rotation(), at);
    else engine().instantiate(*items[selection], Vec3(0, 0, 0), Quat(1, 0, 0, 0));
}

}  // namespace revline

using revline::LoadItem;
REVLINE_COMPONENT(LoadItem, field(&LoadItem::managerIndex, "managerIndex"),
                  field(&LoadItem::itemPosition, "itemPosition"), field(&LoadItem::items, "items"))
