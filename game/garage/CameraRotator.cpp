/*
 * Advances the yaw by speed times frame time, so the turn rate does not depend on the frame rate.
 */
#include "game/garage/CameraRotator.h"

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace revline {

void CameraRotator::Update() { transform().rotate(Vec3(0, speed * time().deltaTime, 0), Space::Self); }

}  // namespace revline

using revline::CameraRotator;
REVLINE_COMPONENT(CameraRotator, field(&CameraRotator::speed, "speed"))
