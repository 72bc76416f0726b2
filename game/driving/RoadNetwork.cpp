#include "game/driving/RoadNetwork.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace revline {

namespace {

Vec2 flat(const Vec3& v) { return {v.x, v.z}; }

// Roads closer than this to the nearest one count as just as near: where roads meet, the car gets
// the one that turns it least.
constexpr float kSameDistance = 0.5f;

struct Candidate {
    float distance = std::numeric_limits<float>::max();
    Vec3 position{0, 0, 0};
    Vec2 direction{0, 1};
};

// The nearest point of segment a-b to `from` and the way the car should face there: along the
// segment the way nearer `heading`, except at either end, where only back into it (at a corner the
// next segment offers the way on; straight on would face the car off the road).
Candidate onSegment(const Vec3& a, const Vec3& b, const Vec2& from, const Vec2& heading) {
    const Vec2 ab = flat(b) - flat(a);
    const float length2 = glm::dot(ab, ab);
    Candidate c;
    if (length2 < 1e-8f) {
        c.position = a;
        c.direction = heading;
    } else {
        const float t = std::clamp(glm::dot(from - flat(a), ab) / length2, 0.0f, 1.0f);
        c.position = a + (b - a) * t;
        const Vec2 along = ab / std::sqrt(length2);
        if (t <= 0.0f) c.direction = along;
        else if (t >= 1.0f) c.direction = -along;
        else c.direction = glm::dot(along, heading) < 0 ? -along : along;
    }
    c.distance = glm::length(flat(c.position) - from);
    return c;
}

template <typename Visit>
void eachSegment(const std::vector<RoadLine>& roads, const Vec2& from, const Vec2& heading, Visit&& visit) {
    for (const RoadLine& road : roads) {
        const auto& pts = road.points;
        const size_t n = pts.size();
        if (n == 1) visit(onSegment(pts[0], pts[0], from, heading));
        for (size_t i = 0; i + 1 < n; ++i) visit(onSegment(pts[i], pts[i + 1], from, heading));
        if (road.closed && n > 2) visit(onSegment(pts.back(), pts.front(), from, heading));
    }
}

}  // namespace

std::optional<RoadPoint> nearestRoadPoint(const std::vector<RoadLine>& roads, const Vec3& from, const Vec3& heading) {
    const Vec2 at = flat(from);
    Vec2 want = flat(heading);
    want = glm::dot(want, want) < 1e-8f ? Vec2(0, 1) : glm::normalize(want);
    float nearest = std::numeric_limits<float>::max();
    eachSegment(roads, at, want, [&](const Candidate& c) { nearest = std::min(nearest, c.distance); });
    if (nearest == std::numeric_limits<float>::max()) return std::nullopt;
    Candidate best;
    float bestTurn = -2;
    eachSegment(roads, at, want, [&](const Candidate& c) {
        if (c.distance > nearest + kSameDistance) return;
        const float turn = glm::dot(c.direction, want);
        if (turn > bestTurn) {
            bestTurn = turn;
            best = c;
        }
    });
    return RoadPoint{best.position, Vec3(best.direction.x, 0, best.direction.y)};
}

}  // namespace revline
