#pragma once

#include <vector>

namespace revline::physics {

// Engine torque as a fraction of its peak over RPM, linear between points; flat past the ends.
class TorqueCurve {
public:
    struct Point {
        float rpm = 0.0f;
        float factor = 0.0f;
        bool operator==(const Point&) const = default;
    };

    TorqueCurve();  // a broad petrol-engine shape peaking around 4000 RPM
    explicit TorqueCurve(std::vector<Point> points);

    float factorAt(float rpm) const;
    const std::vector<Point>& points() const { return points_; }
    bool operator==(const TorqueCurve&) const = default;

private:
    std::vector<Point> points_;
};

}  // namespace revline::physics
