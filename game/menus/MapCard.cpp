/*
 * Switches a map card between its open and locked looks from the stored flag. OnEnable sets all
 * five objects, while Follow only adds the drive and race buttons after an unlock.
 */
#include "game/menus/MapCard.h"

#include "engine/core/Reflection.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Widgets.h"

namespace revline {
namespace {

void show(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace

void MapCard::OnEnable() {
    bool open = true;
    // Without a key the store is not read and the card is open. With one, a missing value reads as
    // 0, which means locked.
    if (!lockKey.empty()) {
        const int stored = prefs().getInt(lockKey, 0);
        if (stored != 0 && stored != 1) return;  // an odd value leaves the card as it is, like the map screen
        open = stored == 1;
    }
    show(driveButton, open);
    show(raceButton, open);
    show(lockedImage, !open);
    show(unlockButton, !open);
    show(tryFreeButton, !open);
}

void MapCard::Follow() {
    GameObject* drive = driveButton.get();
    const auto* button = drive ? drive->getComponent<Button>() : nullptr;
    // The drive button being interactable is the sign that the unlock went through; otherwise the
    // card stays as it is.
    if (!button || !button->interactable) return;
    drive->setActive(true);
    show(raceButton, true);
}

}  // namespace revline

using revline::MapCard;
REVLINE_COMPONENT(MapCard, field(&MapCard::lockKey, "lockKey"), field(&MapCard::driveButton, "driveButton"),
                  field(&MapCard::raceButton, "raceButton"), field(&MapCard::lockedImage, "lockedImage"),
                  field(&MapCard::unlockButton, "unlockButton"), field(&MapCard::tryFreeButton, "tryFreeButton"),
                  op("Follow", &MapCard::Follow))
