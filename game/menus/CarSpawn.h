#pragma once
// Puts the car chosen in the customisation garage ("CarSelected", by list index) at this object's
// place when the driving scene starts, and hands it to the HUD and the minimap camera.
#include <memory>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace revline {

class CarSpawn : public Component {
public:
    std::vector<std::shared_ptr<Template>> Cars;
    int CarToSpawn = 0;

    void Start() override;
};

}  // namespace revline
