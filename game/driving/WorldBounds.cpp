/*
 * Returns the player's car to the road once it has stayed outside a box for long enough. Update
 * counts down the notice, binds the car, then runs the outside clock; when that reaches Delay it
 * calls Respawn, which places the car and starts the notice again. Respawn can also be called on
 * its own, so it binds the car itself.
 */
#include "game/driving/WorldBounds.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/driving/PlayerCar.h"

namespace revline {

bool WorldBounds::inside(const Vec3& p) const {
    return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y && p.z >= Min.z && p.z <= Max.z;
}

void WorldBounds::Update() {
    // Real time, so the notice reads the same behind the slowed pause.
    if (noticeLeft_ > 0) {
        noticeLeft_ -= time().unscaledDeltaTime;
        if (noticeLeft_ <= 0) showNotice(false);
    }
    // The notice is counted down above this return, so it still disappears when no car is found.
    if (!bindPlayerCar(*this, target)) return;
    if (inside(target->position())) {
        outsideFor_ = -1;
        return;
    }
    // The first frame out starts the clock; the car is back within Delay of game time.
    outsideFor_ = outsideFor_ < 0 ? 0 : outsideFor_ + time().deltaTime;
    // With Delay 0.5 and frames of 0.25 s the clock reads 0, 0.25, 0.5, so the third frame outside
    // triggers the return.
    if (outsideFor_ >= Delay) Respawn();
}

void WorldBounds::Respawn() {
    // Reset before anything can fail: if no road point is found, the next automatic attempt waits
    // for a full Delay again.
    outsideFor_ = -1;
    if (!bindPlayerCar(*this, target)) return;
    Transform& car = *target;
    const auto spot = nearestRoadPoint(Roads, car.position(), car.forward());
    if (!spot) return;
    const Vec3 position = spot->position + Vec3(0, Lift, 0);
    const Quat rotation = lookRotation(spot->direction, kUp);
    placeCar(engine(), car.gameObject(), position, rotation);
    log().info("Back on the road");
    noticeLeft_ = NoticeSeconds;
    showNotice(true);
}

void WorldBounds::showNotice(bool on) {
    if (GameObject* n = Notice.get()) n->setActive(on);
}

}  // namespace revline

using revline::RoadLine;
using revline::WorldBounds;
REVLINE_RECORD(RoadLine, field(&RoadLine::points, "points"), field(&RoadLine::closed, "closed"))
REVLINE_COMPONENT(WorldBounds, field(&WorldBounds::target, "target"), field(&WorldBounds::Min, "Min"),
                  field(&WorldBounds::Max, "Max"), field(&WorldBounds::Roads, "Roads"),
                  field(&WorldBounds::Lift, "Lift"), field(&WorldBounds::Delay, "Delay"),
                  field(&WorldBounds::Notice, "Notice"), field(&WorldBounds::NoticeSeconds, "NoticeSeconds"),
                  op("Respawn", &WorldBounds::Respawn))
