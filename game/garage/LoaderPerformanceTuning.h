#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace revline {

class StandardCarController;
class StandardCarEngineAudio;

// On a spawned car: adds the stored performance stage's increments for car index `CarNumber` to
// the car's top speed, torque, engine pitch and brake torque, once. A stage outside a list uses
// that list's entry 0; an empty list adds nothing.
class LoaderPerformanceTuning : public Component {
public:
    int CarNumber = 0;
    Ref<StandardCarController> carController;
    Ref<StandardCarEngineAudio> engineAudio;
    std::vector<int> Torque;
    std::vector<int> MaxSpeed;
    std::vector<float> Pitch;
    std::vector<int> Brake;

    void Start() override;
};

}  // namespace revline
