#pragma once
#include <string>

#include "engine/core/Component.h"

namespace revline {

// Which car a renamed car is ("Player2Car" is a "Kestrel"): the object name of its template, as
// the car list and the results name it.
class CarModel : public Component {
public:
    std::string name;

    // The car's model name: its CarModel's, else its own name.
    static const std::string& of(const GameObject& car);
};

}  // namespace revline
