#pragma once
// Puts the current car ("CurrentCar", by object name) at the spawn point when the driving scene
// starts, turned a quarter turn about its own vertical axis. With two players seated it puts both
// players' cars there side by side ("Player1Car" on the left, "Player2Car"), each
// marked as its player's (PlayerSeat). Player 2's car is the one the drive request names, else
// player 1's; a request for two players with nobody seated seats them at the keyboard's halves.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace revline {

class CarSpawner : public Component {
public:
    static constexpr float kSpawnYaw = 90;
    static constexpr float kPlayerSpacing = 4.5f;  // metres between two players' cars

    std::vector<std::shared_ptr<Template>> Cars;
    Ref<Transform> spawnPoint;
    std::string CarNameToSpawn;

    // The object name a template's copies get.
    static std::string objectName(const Template& t);

    void Awake() override;
    void Start() override;

private:
    std::string playerTwoCar_;  // empty: player 1's

    // A copy of the car named `name`, not yet active, `aside` metres to its right of `at`.
    GameObject* spawn(const std::string& name, const Vec3& at, float aside);
};

}  // namespace revline
