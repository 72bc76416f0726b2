#include "game/garage/CarUpgrade.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/ProgressKeys.h"
#include "game/garage/CarTitles.h"
#include "game/garage/CarsStatus.h"

namespace revline {

namespace {
const char* trueFalse(bool b) { return b ? "True" : "False"; }
}  // namespace

void CarUpgrade::OnEnable() {
    CarNameToUpgrade = prefs().getString(keys::str(keys::CurrentCarForUpgrade), "");
    log().info("Okay Bruh ! So You wanna Upgrade " + CarNameToUpgrade);
    for (const Ref<GameObject>& ref : CarsList) {
        GameObject* car = ref.get();
        if (!car || car->name != CarNameToUpgrade) continue;
        const auto* status = car->getComponent<CarsStatus>();
        if (!status) continue;
        carCurrentMax_Speed = status->Max_speed;
        carCurrentBraking = status->Braking;
        carCurrentMax_Torque = status->Max_Torque;
        isTurboCurrentlyActive = status->isTurbo;
        isNOSCurrentlyActive = status->isNitro;
        log().info("NEW NEW SPEED = " + numberText(carCurrentMax_Speed));
    }
    showLevels();
}

bool CarUpgrade::upgrade(const std::string& key) {
    const int level = prefs().getInt(key, 0);
    if (level < 0 || level > kTopLevel - 1) return false;
    prefs().setInt(key, level + 1);
    return true;
}

void CarUpgrade::showLevels() {
    const PrefsStore& store = prefs();
    auto show = [&](const Ref<Text>& text, std::string_view suffix) {
        if (Text* t = text.get())
            t->text = "Level " + std::to_string(store.getInt(keys::forCar(CarNameToUpgrade, suffix), 0)) + " / " +
                      std::to_string(kTopLevel);
    };
    show(SpeedLevelText, keys::SpeedLevelSuffix);
    show(BrakeLevelText, keys::BrakeLevelSuffix);
    show(TorqueLevelText, keys::TorqueLevelSuffix);
    if (Text* t = CarNameText.get()) t->text = Titles ? Titles->titleOf(CarNameToUpgrade) : CarNameToUpgrade;
}

void CarUpgrade::SpeedUpgradeButtonPressed() {
    log().info("SpeedPressed");
    const std::string levelKey = keys::forCar(CarNameToUpgrade, keys::SpeedLevelSuffix);
    log().info("CurrentSpeedLevel : " + std::to_string(prefs().getInt(levelKey, 0)));
    // Level and speed in one commit: a kill in between must not keep the level without the speed.
    PrefsStore::Transaction speedUpgrade(prefs());
    if (!upgrade(levelKey)) return;
    const float stored = carCurrentMax_Speed + kSpeedStep;
    prefs().setFloat(keys::forCar(CarNameToUpgrade, keys::MaximumSpeedSuffix), stored);
    speedUpgrade.commit();
    log().info(" SPEED After Update = " + numberText(stored));
    showLevels();
}

void CarUpgrade::BrakeUpgradeButtonPressed() {
    log().info("BrakePressed");
    log().info("NEW NEW Brake = " + numberText(carCurrentBraking));
    if (upgrade(keys::forCar(CarNameToUpgrade, keys::BrakeLevelSuffix))) showLevels();
}

void CarUpgrade::TorqueUpgradeButtonPressed() {
    log().info("TorquePressed");
    log().info("NEW NEW TORQUE = " + numberText(carCurrentMax_Torque));
    if (upgrade(keys::forCar(CarNameToUpgrade, keys::TorqueLevelSuffix))) showLevels();
}

void CarUpgrade::NOSActivateButtonPressed() {
    log().info("NOSActivatePressed");
    log().info(std::string("NEW NEW NOS = ") + trueFalse(isNOSCurrentlyActive));
}

void CarUpgrade::TurboActivateButtonPressed() {
    log().info("TurboActivatePressed");
    log().info(std::string("NEW NEW TURBO = ") + trueFalse(isTurboCurrentlyActive));
}

}  // namespace revline

using revline::CarUpgrade;
REVLINE_COMPONENT(CarUpgrade, field(&CarUpgrade::CarNameToUpgrade, "CarNameToUpgrade"),
                  field(&CarUpgrade::carCurrentMax_Speed, "carCurrentMax_Speed"),
                  field(&CarUpgrade::carCurrentBraking, "carCurrentBraking"),
                  field(&CarUpgrade::carCurrentMax_Torque, "carCurrentMax_Torque"),
                  field(&CarUpgrade::isTurboCurrentlyActive, "isTurboCurrentlyActive"),
                  field(&CarUpgrade::isNOSCurrentlyActive, "isNOSCurrentlyActive"),
                  field(&CarUpgrade::CarsList, "CarsList"), field(&CarUpgrade::SpeedLevelText, "SpeedLevelText"),
                  field(&CarUpgrade::BrakeLevelText, "BrakeLevelText"),
                  field(&CarUpgrade::TorqueLevelText, "TorqueLevelText"),
                  field(&CarUpgrade::CarNameText, "CarNameText"), field(&CarUpgrade::Titles, "Titles"),
                  op("SpeedUpgradeButtonPressed", &CarUpgrade::SpeedUpgradeButtonPressed),
                  op("BrakeUpgradeButtonPressed", &CarUpgrade::BrakeUpgradeButtonPressed),
                  op("TorqueUpgradeButtonPressed", &CarUpgrade::TorqueUpgradeButtonPressed),
                  op("NOSActivateButtonPressed", &CarUpgrade::NOSActivateButtonPressed),
                  op("TurboActivateButtonPressed", &CarUpgrade::TurboActivateButtonPressed))
