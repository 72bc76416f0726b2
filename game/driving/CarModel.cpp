/*
 * Resolves a car to its model name, treating a missing component and an empty name alike.
 */
#include "game/driving/CarModel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace revline {

// Returns a reference into the car's data, not a copy.
const std::string& CarModel::of(const GameObject& car) {
    const auto* model = car.getComponent<CarModel>();
    return model && !model->name.empty() ? model->name : car.name;
}

}  // namespace revline

using revline::CarModel;
REVLINE_COMPONENT(CarModel, field(&CarModel::name, "name"))
