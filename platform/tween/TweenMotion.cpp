/*
 * Plays one move: begin stores the route with its running lengths, and Update places the object by
 * the clock until the end is reached. Position is computed from the start time rather than
 * accumulated, so uneven frames cause no drift.
 */
#include "platform/tween/TweenMotion.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace revline {

namespace {
// Float frame times summed in double land a hair short of the total; that hair must not cost a frame.
constexpr double kEndSlack = 1e-6;
}  // namespace

void TweenMotion::begin(std::vector<Vec3> route, Ease ease, float secs, double startTime) {
    route_ = std::move(route);
    lengths_.assign(route_.size(), 0.0f);
    // Points (0,0,0), (3,0,0), (3,4,0) give lengths 0, 3, 7.
    for (size_t i = 1; i < route_.size(); ++i) lengths_[i] = lengths_[i - 1] + glm::length(route_[i] - route_[i - 1]);
    ease_ = ease;
    seconds = secs;
    startTime_ = startTime;
    moving_ = !route_.empty();
}

Vec3 TweenMotion::positionAt(double now) const {
    if (route_.empty()) return transform().localPosition();
    const double elapsed = now - startTime_;
    if (seconds <= 0 || elapsed >= seconds - kEndSlack) return route_.back();
    const float share = applyEase(ease_, static_cast<float>(std::max(0.0, elapsed) / seconds));
    const float total = lengths_.back();
    // All points coincide, so there is no length to share out.
    if (total <= 0) return route_.back();
    const float along = share * total;
    // First point whose cumulative length reaches `along`.
    const auto it = std::lower_bound(lengths_.begin() + 1, lengths_.end(), along);
    // The search starts at index 1, so i - 1 is valid; the min covers a search that runs off the
    // end.
    const size_t i = std::min(static_cast<size_t>(it - lengths_.begin()), route_.size() - 1);
    const float segment = lengths_[i] - lengths_[i - 1];
    // With lengths 0, 3, 7 and along = 5, i is 2 and f is (5 - 3) / 4 = 0.5.
    const float f = segment > 0 ? (along - lengths_[i - 1]) / segment : 1.0f;
    return glm::mix(route_[i - 1], route_[i], f);
}

void TweenMotion::Update() {
    if (!moving_) return;
    const double now = time().time;
    transform().setLocalPosition(positionAt(now));
    // The same end test as in positionAt, so the move stops only once the last point has been set.
    if (seconds <= 0 || now - startTime_ >= seconds - kEndSlack) moving_ = false;
}

REVLINE_COMPONENT(TweenMotion, field(&TweenMotion::path, "path"), field(&TweenMotion::easeType, "easeType"),
                  field(&TweenMotion::seconds, "seconds"))

}  // namespace revline
