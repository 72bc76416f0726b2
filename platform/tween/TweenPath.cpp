/*
 * Builds the visiting order from a copy of the points, repeating the first one when a closed path
 * has several.
 */
#include "platform/tween/TweenPath.h"

#include "engine/core/Reflection.h"

namespace revline {

std::vector<Vec3> TweenPath::route() const {
    std::vector<Vec3> out = points;
    if (closed && out.size() > 1) out.push_back(out.front());
    return out;
}

REVLINE_COMPONENT(TweenPath, field(&TweenPath::points, "points"), field(&TweenPath::closed, "closed"))

}  // namespace revline
