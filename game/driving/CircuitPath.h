#pragma once
// A closed circuit as a line of stations in driving order: the centre of the track with its width,
// and the racing line as an offset from the centre with the speed to hold there. Station 0 lies on
// the start and finish line. Distances run along the centre line from it, 0 up to length().
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace revline {

struct CircuitPoint {
    Vec3 position{0, 0, 0};  // on the centre line, at the track's surface
    float width = 12;  // from edge to edge
    float line = 0;  // the racing line, metres to the right of the centre
    float speed = 20;  // m/s on the racing line, for the circuit's reference grip
};

class CircuitPath {
public:
    // Where a point lies on the circuit, seen from above.
    struct Place {
        float distance = 0;  // along the centre line, 0 up to length()
        float lateral = 0;  // metres to the right of the centre line
        std::size_t segment = 0;  // from station `segment` to the next
    };

    CircuitPath() = default;
    // Fewer than three stations, or a lap of no length, makes an empty path.
    explicit CircuitPath(std::vector<CircuitPoint> stations);

    bool empty() const { return stations_.empty(); }
    std::size_t size() const { return stations_.size(); }
    const CircuitPoint& station(std::size_t i) const { return stations_[i % stations_.size()]; }
    float length() const { return length_; }
    // Any distance folded into 0 up to length().
    float wrap(float distance) const;
    // The shorter way from `from` to `to` round the lap: negative when `to` lies behind.
    float ahead(float from, float to) const;

    // The nearest point of the whole centre line.
    Place locate(const Vec3& at) const;
    // The nearest point among the segments within `reach` metres of `near` (a place found
    // before): what a car moving along the circuit needs each step, at a few segments' cost.
    Place locate(const Vec3& at, const Place& near, float reach) const;

    // Everything about the circuit at one distance, found with one look-up.
    struct Sample {
        Vec3 centre{0, 0, 0};
        Vec3 direction{0, 0, 1};  // level, unit length, the way the lap runs
        Vec3 right{1, 0, 0};  // level, unit length
        float width = 0;
        float line = 0;  // the racing line, metres to the right of the centre
        float speed = 0;
        float curvature = 0;  // of the racing line, 1/m (1 / radius), never negative
    };
    Sample at(float distance) const;
    // The lowest target speed from `from` to `to` metres along (a short way ahead).
    float slowest(float from, float to) const;

    Vec3 centre(float distance) const;
    Vec3 direction(float distance) const { return at(distance).direction; }
    Vec3 right(float distance) const { return at(distance).right; }
    float width(float distance) const { return at(distance).width; }
    float lineOffset(float distance) const { return at(distance).line; }
    Vec3 racingPoint(float distance) const;
    float targetSpeed(float distance) const { return at(distance).speed; }
    float curvature(float distance) const { return at(distance).curvature; }

private:
    struct Station {
        float distance = 0;
        float length = 0;  // of the segment to the next station
        Vec3 direction{0, 0, 1};  // of the segment to the next station
        Vec3 facing{0, 0, 1};  // the station's own, between its two segments
        Vec3 racing{0, 0, 0};
        float curvature = 0;
    };
    // The segment holding `distance` (wrapped) and how far along it, 0..1.
    std::size_t segmentAt(float distance, float& t) const;
    Place onSegment(std::size_t i, const Vec2& at) const;

    std::vector<CircuitPoint> stations_;
    std::vector<Station> derived_;
    float length_ = 0;
};

}  // namespace revline
