/*
 * Makes the active states of two camera objects follow one held control, every frame.
 */
#include "game/driving/CameraController.h"

#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/input/Seat.h"

namespace revline {

void CameraController::Update() {
    const bool front = controls().held(Action::FrontCamera);
    if (GameObject* o = FrontCamera.get(); o && o->activeSelf() != front) o->setActive(front);
    // The back camera takes the opposite state, so it switches when its flag equals `front`.
    if (GameObject* o = BackCamera.get(); o && o->activeSelf() == front) o->setActive(!front);
}

}  // namespace revline

using revline::CameraController;
REVLINE_COMPONENT(CameraController, field(&CameraController::BackCamera, "BackCamera"),
                  field(&CameraController::FrontCamera, "FrontCamera"))
