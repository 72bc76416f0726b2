/*
 * Finds the garage's car on show, looks up its title and copies it to the label in LateUpdate, so
 * browsing needs no call of its own to keep the label right.
 */
#include "game/garage/CarTitles.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/garage/CarGarageManager.h"

namespace revline {

GameObject* CarTitles::carOnShow() const {
    const CarGarageManager* g = garage.get();
    // An empty car list ends here too, since index 0 is already past its end.
    if (!g || g->shownCar < 0 || static_cast<size_t>(g->shownCar) >= g->cars.size()) return nullptr;
    const Ref<Transform>& car = g->cars[static_cast<size_t>(g->shownCar)];
    return car ? &car->gameObject() : nullptr;
}

std::string CarTitles::titleOf(const std::string& car) const {
    // The first entry wins when a car is listed twice.
    for (const Title& t : titles)
        if (t.car == car) return t.title;
    return car;
}

void CarTitles::LateUpdate() {
    if (!label) return;
    const GameObject* car = carOnShow();
    label->text = car ? titleOf(car->name) : "";
}

}  // namespace revline

using revline::CarTitles;
REVLINE_RECORD(CarTitles::Title, field(&CarTitles::Title::car, "car"), field(&CarTitles::Title::title, "title"))
REVLINE_COMPONENT(CarTitles, field(&CarTitles::titles, "titles"), field(&CarTitles::garage, "garage"),
                  field(&CarTitles::label, "label"))
