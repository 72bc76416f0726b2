#include "game/driving/RoadNetwork.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace revline {

namespace {

Vec2 flat(const Vec3& v) { return {v.x, v.z}; }

struct Candidate {
    float distance2 = std::numeric_limits<float>::max();
    Vec3 position{0, 0, 0};
    Vec2 along{0, 0};  // zero for a road of one point
};

void consider(Candidate& best, const Vec3& a, const Vec3& b, const Vec2& from) {
    const Vec2 ab = flat(b) - flat(a);
    const float length2 = glm::dot(ab, ab);
    const float t = length2 > 1e-8f ? std::clamp(glm::dot(from - flat(a), ab) / length2, 0.0f, 1.0f) : 0.0f;
    const Vec3 p = a + (b - a) * t;
    const Vec2 d = flat(p) - from;
    const float distance2 = glm::dot(d, d);
    if (distance2 >= best.distance2) return;
    best = {distance2, p, length2 > 1e-8f ? ab / std::sqrt(length2) : Vec2(0, 0)};
}

}  // namespace

std::optional<RoadPoint> nearestRoadPoint(const std::vector<RoadLine>& roads, const Vec3& from, const Vec3& heading) {
    Candidate best;
    bool any = false;
    const Vec2 at = flat(from);
    for (const RoadLine& road : roads) {
        const auto& pts = road.points;
        if (pts.empty()) continue;
        any = true;
        if (pts.size() == 1) consider(best, pts[0], pts[0], at);
        for (size_t i = 0; i + 1 < pts.size(); ++i) consider(best, pts[i], pts[i + 1], at);
        if (road.closed && pts.size() > 2) consider(best, pts.back(), pts.front(), at);
    }
    if (!any) return std::nullopt;
    Vec2 want = flat(heading);
    if (glm::dot(want, want) < 1e-8f) want = Vec2(0, 1);
    Vec2 along = best.along;
    if (glm::dot(along, along) < 1e-8f) along = glm::normalize(want);  // a lone point: keep the heading
    if (glm::dot(along, want) < 0) along = -along;
    return RoadPoint{best.position, Vec3(along.x, 0, along.y)};
}

}  // namespace revline
