/*
 * Keeps one car of a list visible and hands its index to the paint, body and performance
 * components. Start and SelectCar both go through choose, which switches the cars, remembers the
 * index for carOnShow and writes the store only when told to.
 */
#include "game/garage/CarSelect.h"

#include "engine/core/Reflection.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Widgets.h"
#include "game/core/ProgressKeys.h"
#include "game/garage/BodyTuning.h"
#include "game/garage/PaintTuning.h"
#include "game/garage/PerformancesTuning.h"

namespace revline {

void CarSelect::Start() {
    const int stored = prefs().getInt(keys::str(keys::CarSelected), 0);
    // A list shortened since the choice was stored falls back to the first car; the stored value
    // is left alone so lengthening the list again brings it back.
    if (inList(stored)) {
        choose(stored, true);
    } else {
        choose(0, false);
    }
}

GameObject* CarSelect::carOnShow() const {
    return inList(shown_) ? carList[static_cast<size_t>(shown_)].CarMesh.get() : nullptr;
}

void CarSelect::SelectCar(int i) {
    if (!inList(i)) return;
    choose(i, true);
}

void CarSelect::choose(int i, bool store) {
    // Hiding every car first means the previous choice need not be known, so a car left active in
    // the scene is hidden too.
    for (auto& car : carList)
        if (car.CarMesh) car.CarMesh->setActive(false);
    if (inList(i) && carList[i].CarMesh) carList[i].CarMesh->setActive(true);
    // With an empty list Start still asks for car 0: shown_ becomes -1 and carOnShow gives null.
    shown_ = inList(i) ? i : -1;
    if (Title && inList(i)) Title->text = carList[i].name;
    if (store) prefs().setInt(keys::str(keys::CarSelected), i);
    if (Paint) Paint->SetCarSelected(i);
    if (Body) {
        // The index goes in before the load, which takes no argument to say which car is meant.
        Body->CarSelected = i;
        Body->LoadBodyTuning();
    }
    if (Performance) Performance->CarSelected = i;
}

}  // namespace revline

using revline::CarSelect;
REVLINE_RECORD(CarSelect::Cars, field(&CarSelect::Cars::name, "name"), field(&CarSelect::Cars::CarMesh, "CarMesh"))
REVLINE_COMPONENT(CarSelect, field(&CarSelect::carList, "carList"), field(&CarSelect::Paint, "Paint"),
                  field(&CarSelect::Body, "Body"), field(&CarSelect::Performance, "Performance"),
                  field(&CarSelect::Title, "Title"), op("SelectCar", &CarSelect::SelectCar))
