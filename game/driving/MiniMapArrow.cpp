/*
 * Keeps a minimap marker above or below the player's car at one fixed height, taking only the
 * car's heading so that pitch and roll don't tilt it.
 */
#include "game/driving/MiniMapArrow.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/driving/PlayerCar.h"

namespace revline {

void MiniMapArrow::Start() { bindPlayerCar(*this, target); }

void MiniMapArrow::Update() {
    // Tried again every frame; without a car the marker stays put.
    if (!bindPlayerCar(*this, target)) return;
    const Transform& car = *target;
    const Vec3 p = car.position();
    transform().setPosition(Vec3(p.x, kHeight, p.z));
    transform().setRotation(quatFromEuler(Vec3(0, car.eulerAngles().y + 180, 0)));
}

}  // namespace revline

using revline::MiniMapArrow;
REVLINE_COMPONENT(MiniMapArrow, field(&MiniMapArrow::target, "target"))
