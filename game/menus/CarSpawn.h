#pragma once
// Puts the car chosen in the customisation garage ("CarSelected", by list index) at this object's
// place when the driving scene starts, and hands it to the HUD and the minimap camera. A car still
// locked (its entry of `LockKeys` names a store key that does not hold 0; an empty entry is a car
// open from the start) is not driven: the first open car is, and the log says so.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace revline {

class CarSpawn : public Component {
public:
    std::vector<std::shared_ptr<Template>> Cars;
    int CarToSpawn = 0;
    std::vector<std::string> LockKeys;

    void Start() override;

private:
    bool open(int index) const;
};

}  // namespace revline
