/*
 * Poses one car model from a recorded lap: show picks the model, switches it on and moves this
 * object to the interpolated pose, while hide switches off only this object and leaves the models
 * as they are.
 */
#include "game/driving/Ghost.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/driving/GhostRecording.h"

namespace revline {

GameObject* Ghost::modelFor(const std::string& car) const {
    for (const auto& m : models)
        if (m && m->name == "Ghost" + car) return m.get();
    // This fallback can still be null, when the list is empty or its first entry is unset.
    return models.empty() ? nullptr : models.front().get();
}

void Ghost::show(const GhostRecording& lap, float lapTime) {
    GameObject* model = modelFor(lap.car);
    // Runs before the null check, so a model left from an earlier lap's car goes away even when no
    // new one is found.
    for (const auto& m : models)
        if (m && m.get() != model && m->activeSelf()) m->setActive(false);
    if (!model) return;
    if (!model->activeSelf()) model->setActive(true);
    if (!gameObject().activeSelf()) gameObject().setActive(true);
    const GhostPose pose = lap.poseAt(lapTime);
    transform().setPosition(pose.position);
    transform().setRotation(pose.rotation);
    // The recording holds radians and the wheels take degrees: 0.5 becomes about 28.6.
    const Vec3 steer(0, glm::degrees(pose.steer), 0);
    for (const char* wheel : {"Wheels/WheelFL", "Wheels/WheelFR"})
        if (Transform* w = model->transform().find(wheel)) w->setLocalEulerAngles(steer);
}

void Ghost::hide() {
    if (gameObject().activeSelf()) gameObject().setActive(false);
}

}  // namespace revline

using revline::Ghost;
REVLINE_COMPONENT(Ghost, field(&Ghost::models, "models"))
