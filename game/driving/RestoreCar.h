#pragma once
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace revline {

// R turns the car back onto its wheels where it is, on the ground or in the air: the roll and the
// spin go, pitch, heading and the speed of travel stay.
class RestoreCar : public Component {
public:
    KeyCode Restore{"r"};

    void Update() override;
};

}  // namespace revline
