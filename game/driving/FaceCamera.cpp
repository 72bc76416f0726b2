/*
 * After other updates, lays the marker parallel to the camera's view plane by turning its up side
 * against the view direction, so it follows the camera's rotation and not its position.
 */
#include "game/driving/FaceCamera.h"

#include "engine/core/Camera.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace revline {

void FaceCamera::LateUpdate() {
    const Camera* cam = camera.get();
    if (!cam) return;
    const Quat r = cam->transform().rotation();
    transform().lookAt(transform().position() + r * Vec3(0, -1, 0), r * Vec3(0, 0, -1));
}

}  // namespace revline

using revline::FaceCamera;
REVLINE_COMPONENT(FaceCamera, field(&FaceCamera::camera, "m_Camera"))
