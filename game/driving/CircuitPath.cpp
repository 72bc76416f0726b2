/*
 * Builds a closed track from stations and answers where a point lies on it and what the track is
 * like at a distance. The constructor works in three passes, each needing the one before: segment
 * lengths and directions, then facings and racing points, then curvature. Queries only read the
 * result: locate() projects onto segments through onSegment(), the look-ups by distance go through
 * segmentAt(). Lengths are measured in the x-z plane, so climbs add nothing to the lap.
 */
#include "game/driving/CircuitPath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace revline {

namespace {

Vec2 flat(const Vec3& v) { return {v.x, v.z}; }
Vec3 level(const Vec2& v) { return {v.x, 0, v.y}; }
// A quarter turn in the level plane: heading +z gives +x as right.
Vec3 rightOf(const Vec3& direction) { return {direction.z, 0, -direction.x}; }

float cross(const Vec2& a, const Vec2& b) { return a.x * b.y - a.y * b.x; }

}  // namespace

CircuitPath::CircuitPath(std::vector<CircuitPoint> stations) : stations_(std::move(stations)) {
    const std::size_t n = stations_.size();
    if (n < 3) {
        stations_.clear();
        return;
    }
    derived_.resize(n);
    float total = 0;
    Vec3 last{0, 0, 1};
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 d = flat(station(i + 1).position) - flat(stations_[i].position);
        const float len = glm::length(d);
        derived_[i].distance = total;
        derived_[i].length = len;
        // A station on top of the next keeps the way the line was going.
        if (len > 1e-4f) last = level(d / len);
        derived_[i].direction = last;
        total += len;
    }
    // Written as a negation so that a NaN total also ends in an empty path.
    if (!(total > 1e-3f)) {
        stations_.clear();
        derived_.clear();
        return;
    }
    length_ = total;
    for (std::size_t i = 0; i < n; ++i) {
        // Each station faces the way from the one before it to the one after it.
        const Vec2 d = flat(station(i + 1).position) - flat(station(i + n - 1).position);
        // When the neighbours lie on the same spot there is no way between them, so the segment's
        // direction stands in.
        derived_[i].facing = glm::length(d) > 1e-4f ? level(glm::normalize(d)) : derived_[i].direction;
        derived_[i].racing = stations_[i].position + rightOf(derived_[i].facing) * stations_[i].line;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = flat(derived_[(i + n - 1) % n].racing), b = flat(derived_[i].racing),
                   c = flat(derived_[(i + 1) % n].racing);
        const float sides = glm::length(b - a) * glm::length(c - b) * glm::length(c - a);
        // One over the radius of the circle through the three points. For (0,0), (1,1), (2,0) the
        // cross product is -2 and the sides multiply to 4, giving 2 * 2 / 4 = 1. Coinciding points
        // count as straight.
        derived_[i].curvature = sides > 1e-6f ? 2.0f * std::abs(cross(b - a, c - b)) / sides : 0.0f;
    }
}

float CircuitPath::wrap(float distance) const {
    if (length_ <= 0) return 0;
    // fmod keeps the sign: on a 100 m lap -8 stays -8 and becomes 92 below.
    float d = std::fmod(distance, length_);
    if (d < 0) d += length_;
    // A tiny negative plus the length can round to the length itself, which is the start line
    // again.
    return d >= length_ ? 0.0f : d;
}

float CircuitPath::ahead(float from, float to) const {
    if (length_ <= 0) return 0;
    // Places on the lap need no folding first; anything else does.
    if (from < 0 || from >= length_ || to < 0 || to >= length_) return ahead(wrap(from), wrap(to));
    // On a 100 m lap, 95 to 5 gives -90, and adding 100 makes it 10 ahead.
    float d = to - from;
    if (d > length_ / 2) d -= length_;
    else if (d < -length_ / 2) d += length_;
    return d;
}

std::size_t CircuitPath::segmentAt(float distance, float& t) const {
    const float d = wrap(distance);
    auto it =
        std::upper_bound(derived_.begin(), derived_.end(), d, [](float v, const Station& s) { return v < s.distance; });
    // The station before the first one that starts beyond d. Where stations share a distance this
    // is the last of them, so a segment of no length is passed over.
    const std::size_t i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(it - derived_.begin() - 1, 0));
    const float end = i + 1 < derived_.size() ? derived_[i + 1].distance : length_;
    const float span = end - derived_[i].distance;
    t = span > 1e-6f ? std::clamp((d - derived_[i].distance) / span, 0.0f, 1.0f) : 0.0f;
    return i;
}

CircuitPath::Place CircuitPath::onSegment(std::size_t i, const Vec2& at) const {
    const Vec2 a = flat(stations_[i].position), b = flat(station(i + 1).position);
    const Vec2 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    // Clamped to the segment, so for a point past an end `lateral` is the straight distance to
    // that end, not just the sideways part.
    const float t = length2 > 1e-8f ? std::clamp(glm::dot(at - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    const Vec2 p = a + ab * t;
    const Vec3 right = rightOf(derived_[i].direction);
    const float side = glm::dot(at - p, flat(right)) < 0 ? -1.0f : 1.0f;
    Place place;
    place.segment = i;
    place.distance = derived_[i].distance + derived_[i].length * t;
    // The end of the last segment is the start line, distance 0.
    if (place.distance >= length_) place.distance -= length_;
    place.lateral = side * glm::length(at - p);
    return place;
}

CircuitPath::Place CircuitPath::locate(const Vec3& at) const {
    Place best;
    if (empty()) return best;
    float nearest = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < size(); ++i) {
        const Place p = onSegment(i, flat(at));
        if (std::abs(p.lateral) < nearest) {
            nearest = std::abs(p.lateral);
            best = p;
        }
    }
    return best;
}

CircuitPath::Place CircuitPath::locate(const Vec3& at, const Place& near, float reach) const {
    if (empty()) return {};
    const std::size_t n = size();
    // The modulo keeps the index in range, but the walks below also use near.distance, so both
    // must come from the same place on this path.
    const std::size_t start = near.segment % n;
    const Vec2 from = flat(at);
    Place best = onSegment(start, from);
    float nearest = std::abs(best.lateral);
    const auto consider = [&](std::size_t i) {
        const Place p = onSegment(i, from);
        if (std::abs(p.lateral) < nearest) {
            nearest = std::abs(p.lateral);
            best = p;
        }
    };
    // Both ways until the segments lie beyond the reach, and never round the whole lap.
    float run = derived_[start].distance + derived_[start].length - near.distance;
    // `run` is the way from `near` to the start of the next segment to try. With 10 m segments,
    // `near` 4 m into one and a reach of 15, this tries one segment ahead (6, then 16 stops) and
    // the loop below two behind (4, 14, then 24 stops).
    for (std::size_t k = 1; k < n && run <= reach; ++k) {
        const std::size_t i = (start + k) % n;
        consider(i);
        run += derived_[i].length;
    }
    float back = near.distance - derived_[start].distance;
    for (std::size_t k = 1; k < n && back <= reach; ++k) {
        const std::size_t i = (start + n - k) % n;
        consider(i);
        back += derived_[i].length;
    }
    return best;
}

CircuitPath::Sample CircuitPath::at(float distance) const {
    Sample out;
    if (empty()) return out;
    float t = 0;
    const std::size_t i = segmentAt(distance, t);
    const std::size_t j = (i + 1) % size();
    const CircuitPoint &a = stations_[i], &b = stations_[j];
    out.centre = glm::mix(a.position, b.position, t);
    // Blending the facings turns the heading smoothly through a station instead of jumping there.
    // Opposite facings can cancel out, hence the fallback.
    const Vec3 d = glm::mix(derived_[i].facing, derived_[j].facing, t);
    out.direction = glm::length(d) > 1e-4f ? glm::normalize(d) : derived_[i].direction;
    out.right = rightOf(out.direction);
    out.width = a.width + (b.width - a.width) * t;
    out.line = a.line + (b.line - a.line) * t;
    out.speed = a.speed + (b.speed - a.speed) * t;
    out.curvature = derived_[i].curvature + (derived_[j].curvature - derived_[i].curvature) * t;
    return out;
}

float CircuitPath::slowest(float from, float to) const {
    if (empty()) return 0;
    // Speed runs linearly between stations, so the lowest value lies at an end of the stretch or
    // at a station within it.
    float lowest = std::min(targetSpeed(from), targetSpeed(to));
    float t = 0;
    std::size_t i = segmentAt(from, t);
    // The stations in between, walked from the one after `from`.
    for (float run = derived_[i].length * (1 - t); run < to - from && run < length_; run += derived_[i].length) {
        i = (i + 1) % size();
        lowest = std::min(lowest, stations_[i].speed);
    }
    return lowest;
}

Vec3 CircuitPath::centre(float distance) const {
    if (empty()) return Vec3(0);
    float t = 0;
    const std::size_t i = segmentAt(distance, t);
    return glm::mix(stations_[i].position, station(i + 1).position, t);
}

Vec3 CircuitPath::racingPoint(float distance) const {
    if (empty()) return Vec3(0);
    float t = 0;
    const std::size_t i = segmentAt(distance, t);
    // Runs straight between the stations' racing points, the same points the curvature comes from.
    return glm::mix(derived_[i].racing, derived_[(i + 1) % size()].racing, t);
}

}  // namespace revline
