#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "platform/tween/Ease.h"

namespace revline {

// The running move of one object, added to it by moveAlongPath and reused by later moves. Speed
// along the route is constant before easing (positions follow arc length, not point count).
class TweenMotion : public Component {
public:
    std::string path;  // name of the path being followed, shown by dump
    std::string easeType;  // as asked for
    float seconds = 0;

    // route[0] is where the object stood when the move began.
    void begin(std::vector<Vec3> route, Ease ease, float seconds, double startTime);
    bool moving() const { return moving_; }
    // Where the move puts the object at game time `now`.
    Vec3 positionAt(double now) const;

    void Update() override;

private:
    std::vector<Vec3> route_;
    std::vector<float> lengths_;  // cumulative arc length at each route point
    Ease ease_ = Ease::Linear;
    double startTime_ = 0;
    bool moving_ = false;
};

}  // namespace revline
