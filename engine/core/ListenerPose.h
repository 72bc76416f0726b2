/*
 * Pairs a position with a rotation, starting unrotated at the origin.
 */
#pragma once

#include "engine/core/Math.h"

namespace revline {

struct ListenerPose {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
};

}  // namespace revline
