#pragma once
// The upgrade panel: raises the speed, brake and torque levels (0 to 5) of the car named under
// "CurrentCarForUpgrade". Upgrades are free. A speed upgrade also stores the maximum speed the
// panel copied when it opened, plus 10.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

namespace revline {

class CarTitles;

class CarUpgrade : public Component {
public:
    static constexpr int kTopLevel = 5;
    static constexpr float kSpeedStep = 10;

    std::string CarNameToUpgrade;
    float carCurrentMax_Speed = 0;
    float carCurrentBraking = 0;
    float carCurrentMax_Torque = 0;
    bool isTurboCurrentlyActive = false;
    bool isNOSCurrentlyActive = false;
    std::vector<Ref<GameObject>> CarsList;
    // Optional read-outs of the three levels ("Level 2 / 5").
    Ref<Text> SpeedLevelText;
    Ref<Text> BrakeLevelText;
    Ref<Text> TorqueLevelText;
    Ref<Text> CarNameText;
    Ref<CarTitles> Titles;  // optional: the name CarNameText shows ("Kestrel GT", not "Kestrel")

    void SpeedUpgradeButtonPressed();
    void BrakeUpgradeButtonPressed();
    void TorqueUpgradeButtonPressed();
    void NOSActivateButtonPressed();
    void TurboActivateButtonPressed();

    void OnEnable() override;

private:
    // Raises the level under `key` by one unless it is outside 0..4; false when refused.
    bool upgrade(const std::string& key);
    void showLevels();
};

}  // namespace revline
