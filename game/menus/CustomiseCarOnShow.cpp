/*
 * Looks up the name of the car on show in carOrder and stores its position there as the selected
 * car.
 */
#include "game/menus/CustomiseCarOnShow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/ProgressKeys.h"
#include "game/garage/CarTitles.h"

namespace revline {

void CustomiseCarOnShow::Choose() {
    const GameObject* car = cars ? cars->carOnShow() : nullptr;
    if (!car) return;
    const auto it = std::find(carOrder.begin(), carOrder.end(), car->name);
    if (it == carOrder.end()) return;
    // The distance from the start of the list is the index: with "A", "B", "C" and "B" on show, 1
    // is stored. A repeated name gives its first position.
    prefs().setInt(keys::str(keys::CarSelected), static_cast<int>(it - carOrder.begin()));
}

}  // namespace revline

using revline::CustomiseCarOnShow;
REVLINE_COMPONENT(CustomiseCarOnShow, field(&CustomiseCarOnShow::cars, "cars"),
                  field(&CustomiseCarOnShow::carOrder, "carOrder"), op("Choose", &CustomiseCarOnShow::Choose))
