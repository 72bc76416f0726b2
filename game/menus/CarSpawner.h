#pragma once
// Puts the current car ("CurrentCar", by object name) at the spawn point when the driving scene
// starts, turned a quarter turn about its own vertical axis.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace revline {

class CarSpawner : public Component {
public:
    static constexpr float kSpawnYaw = 90;

    std::vector<std::shared_ptr<Template>> Cars;
    Ref<Transform> spawnPoint;
    std::string CarNameToSpawn;

    // The object name a template's copies get.
    static std::string objectName(const Template& t);

    void Start() override;
};

}  // namespace revline
