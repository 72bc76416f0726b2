#include "game/driving/RestoreCar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/input/Seat.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehicles/DrivePause.h"

namespace revline {

void RestoreCar::Update() {
    if (!controls().pressed(Action::ResetCar, Restore, "r") || DrivePause::on(engine())) return;
    const Vec3 euler = eulerFromQuat(transform().localRotation());
    transform().setLocalRotation(quatFromEuler(Vec3(euler.x, euler.y, 0)));
    // In the air the car would roll straight back over: its spin goes with the roll.
    if (Rigidbody* body = gameObject().getComponent<Rigidbody>()) body->setAngularVelocity(Vec3(0));
}

}  // namespace revline

using revline::RestoreCar;
REVLINE_COMPONENT(RestoreCar, field(&RestoreCar::Restore, "Restore"))
