/*
 * Raises a car's speed, brake and torque one level at a time and shows the result. OnEnable reads
 * which car is meant and copies its statistics from the matching CarsStatus. A button press then
 * goes through raise, which stores level and value, updates the copy, and brings the car's status,
 * the garage and this panel up to date in that order. Three Stat tables of member pointers let
 * raise and showLevels serve each statistic with the same code. The value is held both in the
 * store and in the copy, so the two must move together.
 */
#include "game/garage/CarUpgrade.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/ProgressKeys.h"
#include "game/garage/CarGarageManager.h"
#include "game/garage/CarTitles.h"
#include "game/garage/CarsStatus.h"

namespace revline {

namespace {
const char* trueFalse(bool b) { return b ? "True" : "False"; }

// Rounds to the nearest whole number, halves away from zero, where a plain cast would cut off the
// fraction: 189.6 reads 190, not 189.
std::string whole(float v) { return std::to_string(static_cast<int>(std::lround(v))); }
}  // namespace

// One upgradable statistic: its keys, the panel's copy, the step a level adds, and its read-outs.
struct CarUpgrade::Stat {
    std::string_view levelSuffix;
    std::string_view valueSuffix;
    // A member pointer names a field without naming an object; raise and showLevels apply it to
    // the panel they run on, so writing through it changes that panel's own copy.
    float CarUpgrade::*copy;
    float step;
    const char* unit;
    Ref<Text> CarUpgrade::*levelText;
    Ref<Text> CarUpgrade::*valueText;
    Ref<Slider> CarUpgrade::*bar;
    Ref<Button> CarUpgrade::*button;
};

namespace {
using S = CarUpgrade;
// The tables hold no car's data, only the key suffixes, the step and where the fields are, so they
// can be constants shared by every panel.
const CarUpgrade::Stat kSpeed{keys::SpeedLevelSuffix,
                              keys::MaximumSpeedSuffix,
                              &S::carCurrentMax_Speed,
                              S::kSpeedStep,
                              "km/h",
                              &S::SpeedLevelText,
                              &S::SpeedValueText,
                              &S::SpeedBar,
                              &S::SpeedButton};
const CarUpgrade::Stat kBrake{
    keys::BrakeLevelSuffix, keys::MaximumBrakeSuffix, &S::carCurrentBraking, S::kBrakeStep,  "Nm",
    &S::BrakeLevelText,     &S::BrakeValueText,       &S::BrakeBar,          &S::BrakeButton};
const CarUpgrade::Stat kTorque{keys::TorqueLevelSuffix,
                               keys::MaximumTorqueSuffix,
                               &S::carCurrentMax_Torque,
                               S::kTorqueStep,
                               "Nm",
                               &S::TorqueLevelText,
                               &S::TorqueValueText,
                               &S::TorqueBar,
                               &S::TorqueButton};
}  // namespace

void CarUpgrade::OnEnable() {
    // The name is read anew at each opening, so it must be in the store before the panel is
    // enabled.
    CarNameToUpgrade = prefs().getString(keys::str(keys::CurrentCarForUpgrade), "");
    log().info("Okay Bruh ! So You wanna Upgrade " + CarNameToUpgrade);
    for (const Ref<GameObject>& ref : CarsList) {
        GameObject* car = ref.get();
        if (!car || car->name != CarNameToUpgrade) continue;
        const auto* status = car->getComponent<CarsStatus>();
        if (!status) continue;
        // These are totals with earlier upgrades included, because the status prefers a stored
        // figure to the controller's; the next step is added on top of them.
        carCurrentMax_Speed = status->Max_speed;
        carCurrentBraking = status->Braking;
        carCurrentMax_Torque = status->Max_Torque;
        isTurboCurrentlyActive = status->isTurbo;
        isNOSCurrentlyActive = status->isNitro;
        log().info("NEW NEW SPEED = " + numberText(carCurrentMax_Speed));
    }
    // An answer left from an earlier opening may be about another car.
    if (Text* t = CheckText.get()) t->text.clear();
    showLevels();
}

bool CarUpgrade::upgrade(const std::string& key) {
    const int level = prefs().getInt(key, 0);
    // Levels 0 to 4 can rise, so 4 becomes 5, while 5 or more and negative numbers are refused and
    // left as stored.
    if (level < 0 || level > kTopLevel - 1) return false;
    prefs().setInt(key, level + 1);
    return true;
}

bool CarUpgrade::raise(const Stat& stat) {
    // Level and value in one commit: a kill in between must not keep the level without its value.
    PrefsStore::Transaction write(prefs());
    // A refusal comes before either write, so the transaction then ends with nothing to commit.
    if (!upgrade(keys::forCar(CarNameToUpgrade, stat.levelSuffix))) return false;
    // The new total is stored, not the increase: a top speed of 190 with a step of 10 writes 200,
    // which CarsStatus then reads in place of the controller's maxSpeed.
    const float raised = this->*stat.copy + stat.step;
    prefs().setFloat(keys::forCar(CarNameToUpgrade, stat.valueSuffix), raised);
    write.commit();
    // The next level builds on this one.
    this->*stat.copy = raised;
    // The status keeps what it last read, so it must read the store again after the commit and
    // before the garage sets its sliders from it.
    for (const Ref<GameObject>& ref : CarsList)
        if (GameObject* car = ref.get(); car && car->name == CarNameToUpgrade)
            if (auto* status = car->getComponent<CarsStatus>()) status->refresh();
    if (CarGarageManager* garage = Garage.get()) garage->RefreshStatistics();
    showLevels();
    return true;
}

std::string CarUpgrade::carTitle() const { return Titles ? Titles->titleOf(CarNameToUpgrade) : CarNameToUpgrade; }

void CarUpgrade::showLevels() {
    const PrefsStore& store = prefs();
    // The level is read from the store but the value from the panel's copy, so raise calls this
    // only once both have changed.
    for (const Stat* stat : {&kSpeed, &kBrake, &kTorque}) {
        const int level = store.getInt(keys::forCar(CarNameToUpgrade, stat->levelSuffix), 0);
        const bool top = level >= kTopLevel;
        if (Text* t = (this->*stat->levelText).get())
            t->text = "Level " + std::to_string(level) + " / " + std::to_string(kTopLevel);
        if (Text* t = (this->*stat->valueText).get()) t->text = whole(this->*stat->copy) + " " + stat->unit;
        if (Slider* bar = (this->*stat->bar).get()) bar->setValue(this->*stat->copy);
        if (Button* b = (this->*stat->button).get()) {
            // At level 5 or above the button is dead and reads MAX. A negative level also disables
            // it, since upgrade would refuse the press, but the label stays UPGRADE.
            b->interactable = !top && level >= 0;
            if (Text* label = b->gameObject().getComponentInChildren<Text>()) label->text = top ? "MAX" : "UPGRADE";
        }
    }
    if (Text* t = NOSText.get()) t->text = isNOSCurrentlyActive ? "Fitted" : "Not fitted";
    if (Text* t = TurboText.get()) t->text = isTurboCurrentlyActive ? "Fitted" : "Not fitted";
    if (Text* t = CarNameText.get()) t->text = carTitle();
}

void CarUpgrade::SpeedUpgradeButtonPressed() {
    log().info("SpeedPressed");
    const std::string levelKey = keys::forCar(CarNameToUpgrade, keys::SpeedLevelSuffix);
    log().info("CurrentSpeedLevel : " + std::to_string(prefs().getInt(levelKey, 0)));
    // A refused press, as at level 5, logs no new value.
    if (raise(kSpeed)) log().info(" SPEED After Update = " + numberText(carCurrentMax_Speed));
}

void CarUpgrade::BrakeUpgradeButtonPressed() {
    log().info("BrakePressed");
    log().info("NEW NEW Brake = " + numberText(carCurrentBraking));
    // The value logged above is the one before this step. The result of raise can be ignored,
    // because a refusal has changed neither the store nor the panel.
    raise(kBrake);
}

void CarUpgrade::TorqueUpgradeButtonPressed() {
    log().info("TorquePressed");
    log().info("NEW NEW TORQUE = " + numberText(carCurrentMax_Torque));
    raise(kTorque);
}

// NOS and turbo come with a car as it is built: the CHECK buttons say whether this one has them.
void CarUpgrade::NOSActivateButtonPressed() {
    log().info("NOSActivatePressed");
    log().info(std::string("NEW NEW NOS = ") + trueFalse(isNOSCurrentlyActive));
    // Only this text changes: the flag was copied from the car's status in OnEnable, and the press
    // stores nothing.
    if (Text* t = CheckText.get())
        t->text = carTitle() + (isNOSCurrentlyActive ? " has NOS fitted: it comes with the car."
                                                     : " has no NOS: it cannot be added here.");
}

void CarUpgrade::TurboActivateButtonPressed() {
    log().info("TurboActivatePressed");
    log().info(std::string("NEW NEW TURBO = ") + trueFalse(isTurboCurrentlyActive));
    if (Text* t = CheckText.get())
        t->text = carTitle() + (isTurboCurrentlyActive ? " has a turbo fitted: it comes with the car."
                                                       : " has no turbo: it cannot be added here.");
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
                  field(&CarUpgrade::SpeedValueText, "SpeedValueText"),
                  field(&CarUpgrade::BrakeValueText, "BrakeValueText"),
                  field(&CarUpgrade::TorqueValueText, "TorqueValueText"), field(&CarUpgrade::SpeedBar, "SpeedBar"),
                  field(&CarUpgrade::BrakeBar, "BrakeBar"), field(&CarUpgrade::TorqueBar, "TorqueBar"),
                  field(&CarUpgrade::SpeedButton, "SpeedButton"), field(&CarUpgrade::BrakeButton, "BrakeButton"),
                  field(&CarUpgrade::TorqueButton, "TorqueButton"), field(&CarUpgrade::NOSText, "NOSText"),
                  field(&CarUpgrade::TurboText, "TurboText"), field(&CarUpgrade::CheckText, "CheckText"),
                  field(&CarUpgrade::Garage, "Garage"),
                  op("SpeedUpgradeButtonPressed", &CarUpgrade::SpeedUpgradeButtonPressed),
                  op("BrakeUpgradeButtonPressed", &CarUpgrade::BrakeUpgradeButtonPressed),
                  op("TorqueUpgradeButtonPressed", &CarUpgrade::TorqueUpgradeButtonPressed),
                  op("NOSActivateButtonPressed", &CarUpgrade::NOSActivateButtonPressed),
                  op("TurboActivateButtonPressed", &CarUpgrade::TurboActivateButtonPressed))
