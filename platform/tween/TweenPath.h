#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace revline {

// A named path laid out in a scene; the path's name is its object's name. Points are local
// positions in the parent space of whatever moves along it (for UI, reference-screen pixels
// relative to the parent). A closed path returns to its first point at the end.
class TweenPath : public Component {
public:
    std::vector<Vec3> points;
    bool closed = false;

    // The points a move visits in order, the closing point included.
    std::vector<Vec3> route() const;
};

}  // namespace revline
