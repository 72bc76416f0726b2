/*
 * Keeps torque points sorted by RPM and blends linearly between the two around the queried value.
 */
#include "engine/physics/TorqueCurve.h"

#include <algorithm>

namespace revline::physics {

TorqueCurve::TorqueCurve()
    : TorqueCurve({{800.0f, 0.55f}, {2500.0f, 0.85f}, {4000.0f, 1.0f}, {5500.0f, 0.95f}, {7000.0f, 0.7f}}) {}

TorqueCurve::TorqueCurve(std::vector<Point> points) : points_(std::move(points)) {
    std::sort(points_.begin(), points_.end(), [](const Point& a, const Point& b) { return a.rpm < b.rpm; });
}

float TorqueCurve::factorAt(float rpm) const {
    // Without points the engine gives full torque at any RPM.
    if (points_.empty()) return 1.0f;
    if (rpm <= points_.front().rpm) return points_.front().factor;
    if (rpm >= points_.back().rpm) return points_.back().factor;
    // The end checks above ensure a point on either side. On the default curve 3250 lies halfway
    // from 2500 to 4000, giving 0.925.
    auto hi = std::upper_bound(points_.begin(), points_.end(), rpm, [](float r, const Point& p) { return r < p.rpm; });
    auto lo = hi - 1;
    const float span = hi->rpm - lo->rpm;
    const float t = span > 0.0f ? (rpm - lo->rpm) / span : 0.0f;
    return lo->factor + (hi->factor - lo->factor) * t;
}

}  // namespace revline::physics
