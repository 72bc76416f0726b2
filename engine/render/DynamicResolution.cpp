#include "engine/render/DynamicResolution.h"

#include <algorithm>
#include <cmath>

namespace revline::render {

namespace {

// Aim below the budget: the frame also presents, swaps and runs the game.
constexpr float aim = 0.85f;
// Frames judged before stepping down (a median, so one hitch moves nothing) and before up.
constexpr std::size_t downWindow = 5;
constexpr std::size_t upWindow = 30;

}  // namespace

DynamicResolution::DynamicResolution(float minScale, float maxScale)
    : minScale_(minScale), maxScale_(std::max(minScale, maxScale)), scale_(maxScale_) {}

void DynamicResolution::setBudget(float milliseconds) { budgetMs_ = std::clamp(milliseconds, 2.0f, 100.0f); }

void DynamicResolution::reset(float scale) {
    scale_ = std::clamp(scale, minScale_, maxScale_);
    count_ = 0;
    next_ = 0;
    fullScaleMs_ = 0.0f;
    holdFull_ = 0;
}

float DynamicResolution::medianOfLast() const {
    std::array<float, downWindow> last{};
    for (std::size_t i = 0; i < downWindow; ++i) last[i] = recent_[(next_ + recent_.size() - 1 - i) % recent_.size()];
    std::nth_element(last.begin(), last.begin() + downWindow / 2, last.end());
    return last[downWindow / 2];
}

float DynamicResolution::averageOf(std::size_t count) const {
    float sum = 0.0f;
    for (std::size_t i = 0; i < count; ++i) sum += recent_[(next_ + recent_.size() - 1 - i) % recent_.size()];
    return sum / static_cast<float>(count);
}

float DynamicResolution::update(float frameMs) {
    recent_[next_] = std::max(frameMs, 0.0f);
    next_ = (next_ + 1) % recent_.size();
    count_ = std::min(count_ + 1, recent_.size());
    const float target = budgetMs_ * aim;
    // Pixels cost by area: the scale goes with the square root of the time ratio.
    const auto rescale = [&](float ms, float lowest, float highest) {
        const float wanted = scale_ * std::sqrt(target / std::max(ms, 0.1f));
        const float next = std::clamp(std::clamp(wanted, scale_ * lowest, scale_ * highest), minScale_, maxScale_);
        if (std::abs(next - scale_) < 0.01f) return;
        scale_ = next;
        count_ = 0;  // judge the new scale by its own frames
    };
    if (holdFull_ > 0) --holdFull_;
    if (count_ >= downWindow) {
        const float median = medianOfLast();
        if (fullScaleMs_ > 0.0f) {
            // The first step below full size, judged by its own frames: a tenth off or undone.
            const bool paid = median < fullScaleMs_ * 0.9f;
            fullScaleMs_ = 0.0f;
            if (!paid) {
                constexpr int holdFrames = 600;
                scale_ = maxScale_;
                count_ = 0;
                holdFull_ = holdFrames;
                return scale_;
            }
        }
        if (median > budgetMs_ * 0.95f && scale_ > minScale_ && holdFull_ == 0) {
            const bool fromFull = scale_ >= maxScale_;
            rescale(median, 0.8f, 1.0f);
            if (stretchCosts_ && fromFull && scale_ < maxScale_) fullScaleMs_ = median;
            return scale_;
        }
    }
    // Up only after a long calm stretch well under the aim, a little at a time, so it does not
    // climb into a scale that misses and then drop back.
    if (count_ >= upWindow && scale_ < maxScale_) {
        const float average = averageOf(upWindow);
        if (average < target * 0.85f) rescale(average, 1.0f, 1.06f);
    }
    return scale_;
}

}  // namespace revline::render
