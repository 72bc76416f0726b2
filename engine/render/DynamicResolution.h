#pragma once

// Picks the 3D scene's render scale from measured frame times, so the frame stays inside its
// budget: quick to step down when frames run long, slow and careful to step back up. Pure
// arithmetic, no GL.

#include <array>
#include <cstddef>

namespace revline::render {

class DynamicResolution {
public:
    DynamicResolution(float minScale, float maxScale);

    // The time one frame may take (1000 / refresh rate); the scale aims a little below it.
    void setBudget(float milliseconds);
    float budget() const { return budgetMs_; }
    // Feeds the time the last frame's drawing took; returns the scale for the next frame.
    float update(float frameMs);
    float scale() const { return scale_; }
    // Starts again from `scale` with no history (a new scene, other settings).
    void reset(float scale);
    // Any scale below full costs a stretch over the whole window (a software rasterizer pays it
    // per pixel): a first step down from full size that buys no time is undone, and full size
    // held for a while, rather than blur the picture for nothing.
    void setStretchCosts(bool costs) { stretchCosts_ = costs; }

private:
    float averageOf(std::size_t count) const;

    float minScale_;
    float maxScale_;
    float scale_;
    float budgetMs_ = 1000.0f / 60.0f;
    std::array<float, 32> recent_{};
    std::size_t count_ = 0;  // samples since the last change, at most recent_.size()
    std::size_t next_ = 0;
    bool stretchCosts_ = false;
    float fullScaleMs_ = 0.0f;  // the median that took the scale below full, while it is judged
    int holdFull_ = 0;  // frames left in which full size is kept
    float medianOfLast() const;
};

}  // namespace revline::render
