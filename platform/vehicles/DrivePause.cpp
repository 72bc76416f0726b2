#include "platform/vehicles/DrivePause.h"

#include "engine/core/Engine.h"

namespace revline {

DrivePause& DrivePause::of(Engine& engine) { return engine.shared<DrivePause>(); }

void DrivePause::hold(const void* holder, bool on) {
    if (on) holders_.insert(holder);
    else holders_.erase(holder);
}

}  // namespace revline
