/*
 * Keeps the holders' addresses in a set, so repeated holds by one holder count once, and passes
 * each call on to Seats.
 */
#include "platform/vehicles/DrivePause.h"

#include "engine/core/Engine.h"
#include "engine/input/Seat.h"

namespace revline {

DrivePause& DrivePause::of(Engine& engine) { return engine.shared<DrivePause>(); }

void DrivePause::hold(Engine& engine, const void* holder, bool on) {
    std::set<const void*>& holders = of(engine).holders_;
    if (on) holders.insert(holder);
    else holders.erase(holder);
    engine.shared<Seats>().holdBack(holder, on);
}

}  // namespace revline
