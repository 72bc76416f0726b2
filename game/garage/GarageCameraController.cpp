/*
 * Mouse movement is added up in two angles, and the whole rotation is rebuilt from them with zero
 * roll, so a rotation set elsewhere is overwritten during a drag.
 */
#include "game/garage/GarageCameraController.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace revline {

void GarageCameraController::Update() {
    const Input& in = input();
    if (!in.getMouseButton(2)) return;
    yDeg -= in.getAxis("Mouse X") * Sensitivity;
    // Pitch stops at its limits while yaw runs freely: 85 plus a movement of 10 gives 90.
    xDeg = std::clamp(xDeg + in.getAxis("Mouse Y") * Sensitivity, kMinPitch, kMaxPitch);
    transform().setRotation(quatFromEuler(Vec3(xDeg, yDeg, 0)));
}

}  // namespace revline

using revline::GarageCameraController;
REVLINE_COMPONENT(GarageCameraController, field(&GarageCameraController::Sensitivity, "Sensitivity"),
                  field(&GarageCameraController::yDeg, "yDeg"), field(&GarageCameraController::xDeg, "xDeg"))
