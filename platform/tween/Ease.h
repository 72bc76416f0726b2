#pragma once
#include <optional>
#include <string>

namespace revline {

// Easing curves by name: maps elapsed share t in [0, 1] to path share in [0, 1].
enum class Ease {
    Linear,
    EaseInQuad,
    EaseOutQuad,
    EaseInOutQuad,
    EaseInSine,
    EaseOutSine,
    EaseInOutSine,
    EaseInCubic,
    EaseOutCubic,
    EaseInOutCubic
};

std::optional<Ease> easeByName(const std::string& name);
float applyEase(Ease ease, float t);

}  // namespace revline
