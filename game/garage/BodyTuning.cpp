/*
 * Shows one kit, spoiler and wheel set per car and keeps the choice in the prefs under a key made
 * from the car's index. The setters go through store, which writes a valid index and then calls
 * LoadBodyTuning; that reads all three choices back and switches the parts, so the screen follows
 * the stored values. Reordering CarList would hand one car's stored parts to another.
 */
#include "game/garage/BodyTuning.h"

#include "engine/core/Reflection.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/ProgressKeys.h"

namespace revline {

namespace {

bool inside(int i, const std::vector<Ref<GameObject>>& list) { return i >= 0 && i < static_cast<int>(list.size()); }

// Hides every part, then shows the one at `index` (or entry 0 when the index is not in the list).
// Returns the index on show.
int showOnly(const std::vector<Ref<GameObject>>& parts, int index) {
    // An index of 7 in a list of 4 becomes 0. With an empty list, 0 is still outside, so nothing
    // is shown and 0 is returned.
    if (!inside(index, parts)) index = 0;
    for (auto& p : parts)
        if (p) p->setActive(false);
    // Has to follow the loop, which has just hidden the chosen part too.
    if (inside(index, parts) && parts[index]) parts[index]->setActive(true);
    return index;
}

}  // namespace

BodyTuning::Cars* BodyTuning::currentCar() {
    if (CarSelected < 0 || CarSelected >= static_cast<int>(CarList.size())) return nullptr;
    // Points into CarList, so it must not be kept across a change to that vector's size.
    return &CarList[CarSelected];
}

void BodyTuning::SetCarSelected(int car) {
    if (car < 0 || car >= static_cast<int>(CarList.size())) return;
    CarSelected = car;
    LoadBodyTuning();
}

void BodyTuning::LoadBodyTuning() {
    KitSelected = prefs().getInt(keys::forCarIndex(CarSelected, keys::BodyKitSuffix), 0);
    SpoilerSelected = prefs().getInt(keys::forCarIndex(CarSelected, keys::SpoilerSuffix), 0);
    WheelsSelected = prefs().getInt(keys::forCarIndex(CarSelected, keys::WheelsSuffix), 0);
    Cars* car = currentCar();
    if (!car) return;
    // The corrected index goes into the field only; the prefs keep an out-of-range number until a
    // setter replaces it.
    KitSelected = showOnly(car->Kits, KitSelected);
    SpoilerSelected = showOnly(car->Spoilers, SpoilerSelected);
    WheelsSelected = showOnly(car->Wheels, WheelsSelected);
}

void BodyTuning::store(std::string_view suffix, int value, const std::vector<Ref<GameObject>> Cars::*list) {
    Cars* car = currentCar();
    // Checked before writing, so an index outside the list never reaches the prefs from here. The
    // member pointer picks which of the car's lists applies.
    if (!car || !inside(value, car->*list)) return;
    prefs().setInt(keys::forCarIndex(CarSelected, suffix), value);
    LoadBodyTuning();
}

void BodyTuning::SetKit(int kit) { store(keys::BodyKitSuffix, kit, &Cars::Kits); }
void BodyTuning::SetSpoiler(int spo) { store(keys::SpoilerSuffix, spo, &Cars::Spoilers); }
void BodyTuning::SetWheels(int whe) { store(keys::WheelsSuffix, whe, &Cars::Wheels); }

}  // namespace revline

using revline::BodyTuning;
REVLINE_RECORD(BodyTuning::Cars, field(&BodyTuning::Cars::name, "name"), field(&BodyTuning::Cars::Kits, "Kits"),
               field(&BodyTuning::Cars::Spoilers, "Spoilers"), field(&BodyTuning::Cars::Wheels, "Wheels"))
REVLINE_COMPONENT(BodyTuning, field(&BodyTuning::CarList, "CarList"), field(&BodyTuning::CarSelected, "CarSelected"),
                  field(&BodyTuning::KitSelected, "KitSelected"),
                  field(&BodyTuning::SpoilerSelected, "SpoilerSelected"),
                  field(&BodyTuning::WheelsSelected, "WheelsSelected"),
                  op("SetCarSelected", &BodyTuning::SetCarSelected), op("SetKit", &BodyTuning::SetKit),
                  op("SetSpoiler", &BodyTuning::SetSpoiler), op("SetWheels", &BodyTuning::SetWheels),
                  op("LoadBodyTuning", &BodyTuning::LoadBodyTuning))
