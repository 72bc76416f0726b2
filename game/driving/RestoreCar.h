#pragma once
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace revline {

// R turns the car back onto its wheels where it is: the roll goes, pitch and heading stay.
class RestoreCar : public Component {
public:
    KeyCode Restore{"r"};

    void Update() override;
};

}  // namespace revline
