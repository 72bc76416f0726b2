#include "game/driving/FollowCamera.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/driving/PlayerCar.h"

namespace revline {

void FollowCamera::LateUpdate() {
    if (!bindPlayerCar(*this, target)) return;
    const Transform& car = *target;
    // Only the heading of the car steers the view, so rolls and bumps do not shake it.
    const Quat heading = quatFromEuler(Vec3(0, car.eulerAngles().y, 0));
    const Vec3 base = car.position();
    const Transform* spot = mount.empty() ? nullptr : car.find(mount);
    const Vec3 wanted = base + heading * (spot ? spot->localPosition() : offset);
    Vec3 at = wanted;
    // Real time, so the view keeps up while the game runs slowed behind the pause panel.
    const float dt = time().unscaledDeltaTime;
    // A car put somewhere else (back on the road, back to the start) is not chased across the map.
    const bool jumped = placed_ && glm::length(base - lastBase_) > kJump;
    lastBase_ = base;
    if (placed_ && damping > 0 && !jumped) {
        const float k = 1.0f - std::exp(-damping * dt);
        at = glm::mix(transform().position(), wanted, k);
    }
    placed_ = true;
    transform().setPosition(at);
    const Vec3 aim = base + heading * lookAt - at;
    if (glm::length(aim) > 1e-4f) transform().setRotation(lookRotation(glm::normalize(aim), kUp));
}

}  // namespace revline

using revline::FollowCamera;
REVLINE_COMPONENT(FollowCamera, field(&FollowCamera::target, "target"), field(&FollowCamera::offset, "offset"),
                  field(&FollowCamera::lookAt, "lookAt"), field(&FollowCamera::damping, "damping"),
                  field(&FollowCamera::mount, "mount"))
