/*
 * Update copies the bound car's x, z and yaw onto this transform, trying the binding again each
 * frame until a car is found.
 */
#include "game/driving/MiniMapCamera.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/driving/PlayerCar.h"

namespace revline {

void MiniMapCamera::Start() { bindPlayerCar(*this, target); }

void MiniMapCamera::Update() {
    if (!bindPlayerCar(*this, target)) return;
    const Transform& car = *target;
    const Vec3 p = car.position();
    transform().setPosition(Vec3(p.x, kHeight, p.z));
    // Only the car's yaw is used, so its pitch and roll never tilt the map.
    transform().setRotation(quatFromEuler(Vec3(rotation, car.eulerAngles().y, 0)));
}

}  // namespace revline

using revline::MiniMapCamera;
REVLINE_COMPONENT(MiniMapCamera, field(&MiniMapCamera::target, "target"), field(&MiniMapCamera::rotation, "rotation"))
