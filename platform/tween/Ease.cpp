/*
 * Turns a curve name into an Ease by searching a fixed table, and evaluates a curve at a share of
 * elapsed time. The two steps are separate, so a caller can resolve the name once and evaluate the
 * curve on every frame.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace revline {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr std::pair<const char*, Ease> kNames[] = {
    {"linear", Ease::Linear},
    {"easeInQuad", Ease::EaseInQuad},
    {"easeOutQuad", Ease::EaseOutQuad},
    {"easeInOutQuad", Ease::EaseInOutQuad},
    {"easeInSine", Ease::EaseInSine},
    {"easeOutSine", Ease::EaseOutSine},
    {"easeInOutSine", Ease::EaseInOutSine},
    {"easeInCubic", Ease::EaseInCubic},
    {"easeOutCubic", Ease::EaseOutCubic},
    {"easeInOutCubic", Ease::EaseInOutCubic},
};
}  // namespace

// The match is exact and case-sensitive, so "Linear" gives nullopt and the caller must choose a
// fallback.
std::optional<Ease> easeByName(const std::string& name) {
    for (auto& [n, e] : kNames)
        if (name == n) return e;
    return std::nullopt;
}

float applyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::EaseInQuad: return t * t;
    case Ease::EaseOutQuad: return t * (2 - t);
    // The halves meet at t = 0.5, where both give 0.5; t = 0.25 gives 0.125 and t = 0.75 gives
    // 0.875.
    case Ease::EaseInOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::EaseInSine: return 1 - std::cos(t * kPi / 2);
    case Ease::EaseOutSine: return std::sin(t * kPi / 2);
    case Ease::EaseInOutSine: return 0.5f * (1 - std::cos(t * kPi));
    case Ease::EaseInCubic: return t * t * t;
    case Ease::EaseOutCubic: return 1 - (1 - t) * (1 - t) * (1 - t);
    case Ease::EaseInOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
    }
    return t;
}

}  // namespace revline
