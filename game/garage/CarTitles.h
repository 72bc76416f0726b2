#pragma once
// The names the garage shows for its cars ("Comet RS" for the car object "Comet"), and the label
// that names the car on show.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

namespace revline {

class CarGarageManager;
class GameObject;

class CarTitles : public Component {
public:
    struct Title {
        std::string car;  // the car object's name
        std::string title;  // what the player reads
    };
    std::vector<Title> titles;
    Ref<CarGarageManager> garage;
    Ref<Text> label;

    // The car on show in the garage, or none.
    GameObject* carOnShow() const;
    // The title of a car, or its object name when it has none.
    std::string titleOf(const std::string& car) const;

    void LateUpdate() override;
};

}  // namespace revline
