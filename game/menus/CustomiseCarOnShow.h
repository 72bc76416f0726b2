#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace revline {

class CarTitles;

// The start screen's way into the customisation garage: the car on show becomes the car to tune.
// "CarSelected" takes its index in `carOrder` (the customisation garage's list, by car object name);
// a car that list lacks leaves the stored choice alone.
class CustomiseCarOnShow : public Component {
public:
    Ref<CarTitles> cars;
    std::vector<std::string> carOrder;

    void Choose();
};

}  // namespace revline
