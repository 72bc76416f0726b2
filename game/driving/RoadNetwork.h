#pragma once
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace revline {

// One road of a map as a polyline of points on its surface (scene data, written by the map tools).
struct RoadLine {
    std::vector<Vec3> points;
    bool closed = false;  // the last point joins the first
};

struct RoadPoint {
    Vec3 position{0, 0, 0};
    Vec3 direction{0, 0, 1};  // level, unit length, along the road
};

// The point of `roads` nearest to `from` seen from above (a car under the map finds the road over
// it), facing the way along the road that is closer to `heading`. Nothing when there is no road.
std::optional<RoadPoint> nearestRoadPoint(const std::vector<RoadLine>& roads, const Vec3& from, const Vec3& heading);

}  // namespace revline
