/*
 * Restores a car's saved body parts in one pass at Start. The three choices are read from the
 * store under keys built from CarNumber, so that field must be set before Start runs, and showOnly
 * then switches the part objects.
 */
#include "game/garage/LoaderBodyTuning.h"

#include "engine/core/Reflection.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/ProgressKeys.h"

namespace revline {

namespace {

void showOnly(const std::vector<Ref<GameObject>>& parts, int index) {
    // Only the local index falls back, so KitSelected and its siblings keep the raw stored number:
    // with 3 parts, a stored 5 shows entry 0.
    if (index < 0 || index >= static_cast<int>(parts.size())) index = 0;
    for (auto& p : parts)
        if (p) p->setActive(false);
    // Switched on last, after the loop has hidden the whole list; a null entry here leaves nothing
    // shown.
    if (!parts.empty() && parts[static_cast<size_t>(index)]) parts[static_cast<size_t>(index)]->setActive(true);
}

}  // namespace

void LoaderBodyTuning::Start() {
    KitSelected = prefs().getInt(keys::forCarIndex(CarNumber, keys::BodyKitSuffix), 0);
    SpoilerSelected = prefs().getInt(keys::forCarIndex(CarNumber, keys::SpoilerSuffix), 0);
    WheelsSelected = prefs().getInt(keys::forCarIndex(CarNumber, keys::WheelsSuffix), 0);
    showOnly(Kits, KitSelected);
    showOnly(Spoilers, SpoilerSelected);
    // One stored choice drives all four corners, with the fallback decided per list.
    for (const auto* wheels : {&WheelFL, &WheelFR, &WheelRL, &WheelRR}) showOnly(*wheels, WheelsSelected);
}

}  // namespace revline

using revline::LoaderBodyTuning;
REVLINE_COMPONENT(LoaderBodyTuning, field(&LoaderBodyTuning::CarNumber, "CarNumber"),
                  field(&LoaderBodyTuning::Kits, "Kits"), field(&LoaderBodyTuning::Spoilers, "Spoilers"),
                  field(&LoaderBodyTuning::WheelFR, "WheelFR"), field(&LoaderBodyTuning::WheelFL, "WheelFL"),
                  field(&LoaderBodyTuning::WheelRR, "WheelRR"), field(&LoaderBodyTuning::WheelRL, "WheelRL"),
                  field(&LoaderBodyTuning::KitSelected, "KitSelected"),
                  field(&LoaderBodyTuning::SpoilerSelected, "SpoilerSelected"),
                  field(&LoaderBodyTuning::WheelsSelected, "WheelsSelected"))
