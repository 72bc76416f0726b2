/*
 * Raises a car's driving figures by the stage saved for it. Start finds the controller and the
 * engine audio, reads one stage number, and uses it to index four separate lists through
 * stageValue. The increments go on top of whatever values the car already has, so a second run
 * would add them again.
 */
#include "game/garage/LoaderPerformanceTuning.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/ProgressKeys.h"
#include "platform/vehicles/StandardCarController.h"
#include "platform/vehicles/StandardCarEngineAudio.h"

namespace revline {

namespace {

// A template because Pitch holds floats and the other lists ints. With {0, 10, 20}, stage 2 gives
// 20 and stage 7 gives entry 0, here 0.
template <class T>
float stageValue(const std::vector<T>& list, int stage) {
    if (list.empty()) return 0.0f;
    if (stage < 0 || stage >= static_cast<int>(list.size())) stage = 0;
    return static_cast<float>(list[static_cast<size_t>(stage)]);
}

}  // namespace

void LoaderPerformanceTuning::Start() {
    // References already set are kept; otherwise the component is looked up on this same object.
    // Either may still be null, and its increments are then skipped.
    if (!carController) carController.reset(gameObject().getComponent<StandardCarController>());
    if (!engineAudio) engineAudio.reset(gameObject().getComponent<StandardCarEngineAudio>());
    const int s = prefs().getInt(keys::forCarIndex(CarNumber, keys::PerformanceStageSuffix), 0);
    if (StandardCarController* car = carController.get()) {
        car->topSpeed += stageValue(MaxSpeed, s);
        car->fullTorqueOverAllWheels += stageValue(Torque, s);
    }
    if (StandardCarEngineAudio* audio = engineAudio.get()) audio->pitchMultiplier += stageValue(Pitch, s);
    if (StandardCarController* car = carController.get()) car->brakeTorque += stageValue(Brake, s);
}

}  // namespace revline

using revline::LoaderPerformanceTuning;
REVLINE_COMPONENT(LoaderPerformanceTuning, field(&LoaderPerformanceTuning::CarNumber, "CarNumber"),
                  field(&LoaderPerformanceTuning::carController, "CarControllerScript"),
                  field(&LoaderPerformanceTuning::engineAudio, "CarAudioScript"),
                  field(&LoaderPerformanceTuning::Torque, "Torque"),
                  field(&LoaderPerformanceTuning::MaxSpeed, "MaxSpeed"),
                  field(&LoaderPerformanceTuning::Pitch, "Pitch")
                      .within(-revline::StandardCarEngineAudio::kMaxPitchMultiplier,
                              revline::StandardCarEngineAudio::kMaxPitchMultiplier),
                  field(&LoaderPerformanceTuning::Brake, "Brake"))
