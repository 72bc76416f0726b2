#pragma once
// A map card's time-trial badge on the map selection screen: the medal won on that map and its
// best lap, read from the store each time the screen is shown, in the Text and the colour of the
// Image on its own object.
#include <string>

#include "engine/core/Component.h"

namespace revline {

class MapMedal : public Component {
public:
    std::string scene;

    void OnEnable() override;
};

}  // namespace revline
