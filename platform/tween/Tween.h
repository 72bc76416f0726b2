#pragma once
// Moving objects along named paths laid out in the scene (TweenPath). A move runs in game time,
// so it slows with the time scale, and always ends exactly on the path's last point.
#include <string>

#include "engine/core/GameObject.h"

namespace revline {

// Moves `object` from its current local position through the points of the TweenPath object
// named `pathName` (first match in the live world, active or not) over `seconds` of game time.
// easeType: "linear", "easeInQuad", "easeOutQuad", "easeInOutQuad", "easeInSine", "easeOutSine",
// "easeInOutSine", "easeInCubic", "easeOutCubic", "easeInOutCubic"; anything else runs linear
// after a warning. A missing path logs a warning and leaves the object alone. A new move replaces
// one still running on the same object. seconds <= 0 places the object at the end at once.
void moveAlongPath(GameObject& object, const std::string& pathName, const std::string& easeType, float seconds);

}  // namespace revline
