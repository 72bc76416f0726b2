#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace revline {

// Three buttons choosing how the phone controls steer: arrows, tilt or a steering wheel.
class ControlsSet : public Component {
public:
    Ref<GameObject> ArrowControllerON;
    Ref<GameObject> AcceleratorControllerON;
    Ref<GameObject> SteeringControllerON;

    void ArrowControlsButtonPressed();
    void AcceleratomerControlsButtonPressed();
    void SteeringControlsButtonPressed();

private:
    void show(bool arrows, bool tilt, bool wheel);
};

}  // namespace revline
