#pragma once

#include <array>
#include <cstddef>

#include "engine/render/GlObject.h"

namespace revline::render {

// How long the GPU took over a stretch of commands, read a few frames later so asking never
// stalls the pipeline.
class GpuTimer {
public:
    GpuTimer() = default;
    ~GpuTimer();
    GpuTimer(const GpuTimer&) = delete;
    GpuTimer& operator=(const GpuTimer&) = delete;

    void begin();
    void end();
    // The latest finished measurement in milliseconds (0 until one is in).
    float lastMs();

private:
    struct Query {
        GLuint name = 0;
        bool pending = false;
    };
    void collect();

    std::array<Query, 4> queries_{};
    std::size_t next_ = 0;
    bool open_ = false;
    float lastMs_ = 0.0f;
};

}  // namespace revline::render
