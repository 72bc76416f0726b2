/*
 * Times GL commands with a ring of queries: begin() picks up finished results and starts the next
 * slot, end() marks it pending and moves on. When begin() skips a frame, open_ stays false and the
 * matching end() does nothing.
 */
#include "engine/render/GpuTimer.h"

namespace revline::render {

GpuTimer::~GpuTimer() {
    for (Query& q : queries_)
        if (q.name) glDeleteQueries(1, &q.name);
}

void GpuTimer::begin() {
    collect();
    Query& q = queries_[next_];
    if (q.pending) return;  // all still in flight: skip this frame's measurement
    if (!q.name) glGenQueries(1, &q.name);
    glBeginQuery(GL_TIME_ELAPSED, q.name);
    open_ = true;
}

void GpuTimer::end() {
    if (!open_) return;
    glEndQuery(GL_TIME_ELAPSED);
    queries_[next_].pending = true;
    next_ = (next_ + 1) % queries_.size();
    open_ = false;
}

void GpuTimer::collect() {
    // Oldest first, so the newest finished one is kept.
    for (std::size_t i = 0; i < queries_.size(); ++i) {
        // next_ is the slot used longest ago: at 2, the order is 2, 3, 0, 1.
        Query& q = queries_[(next_ + i) % queries_.size()];
        if (!q.pending) continue;
        GLint available = 0;
        glGetQueryObjectiv(q.name, GL_QUERY_RESULT_AVAILABLE, &available);
        // Reading an unfinished result would block until the GPU gets there.
        if (!available) continue;
        GLuint64 ns = 0;
        glGetQueryObjectui64v(q.name, GL_QUERY_RESULT, &ns);
        lastMs_ = static_cast<float>(static_cast<double>(ns) * 1e-6);
        q.pending = false;
    }
}

float GpuTimer::lastMs() {
    collect();
    return lastMs_;
}

}  // namespace revline::render
