#pragma once
// The upgrade panel: raises the speed, brake and torque levels (0 to 5) of the car named under
// "CurrentCarForUpgrade". Upgrades are free. Each level adds its step to the statistic it names
// (top speed, braking, torque), stored with the level in one commit, and the panel and the garage
// show the new value at once; a statistic at level 5 shows MAX.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

namespace revline {

class CarGarageManager;
class CarTitles;

class CarUpgrade : public Component {
public:
    static constexpr int kTopLevel = 5;
    // What one level adds: top speed (km/h), brake torque and engine torque (Nm).
    static constexpr float kSpeedStep = 10;
    static constexpr float kBrakeStep = 200;
    static constexpr float kTorqueStep = 20;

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
    // Optional, per statistic: its value ("190 km/h"), its bar, and the button that turns to MAX.
    Ref<Text> SpeedValueText;
    Ref<Text> BrakeValueText;
    Ref<Text> TorqueValueText;
    Ref<Slider> SpeedBar;
    Ref<Slider> BrakeBar;
    Ref<Slider> TorqueBar;
    Ref<Button> SpeedButton;
    Ref<Button> BrakeButton;
    Ref<Button> TorqueButton;
    // Optional: whether NOS and turbo are fitted, and what the last CHECK found.
    Ref<Text> NOSText;
    Ref<Text> TurboText;
    Ref<Text> CheckText;
    // Optional: the garage whose bars follow each upgrade.
    Ref<CarGarageManager> Garage;

    void SpeedUpgradeButtonPressed();
    void BrakeUpgradeButtonPressed();
    void TorqueUpgradeButtonPressed();
    void NOSActivateButtonPressed();
    void TurboActivateButtonPressed();

    void OnEnable() override;

    // How one upgradable statistic is wired (CarUpgrade.cpp).
    struct Stat;

private:
    // Raises the level under `key` by one unless it is outside 0..4; false when refused.
    bool upgrade(const std::string& key);
    // A level up and the statistic it raises, in one commit; false when refused.
    bool raise(const Stat& stat);
    void showLevels();
    std::string carTitle() const;
};

}  // namespace revline
