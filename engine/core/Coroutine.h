#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace revline {

// A timed sequence owned by a component: `co_await waitSeconds(s)` (game time) or
// `co_await nextFrame()`. The engine resumes it after the frame's updates and drops it when its
// object is deactivated or destroyed. What it throws ends it and goes to whoever resumed it.
class Coroutine {
public:
    struct promise_type {
        double resumeAt = 0;  // game time at which to resume
        long resumeFrame = 0;  // frame count at which to resume (for nextFrame)
        Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }  // to whoever resumed it: the engine contains it
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : h_(h) {}
    Coroutine(Coroutine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Coroutine() { destroy(); }

    bool done() const { return !h_ || h_.done(); }
    Handle handle() const { return h_; }

private:
    void destroy() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

struct WaitUntil {
    double gameTime;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept { h.promise().resumeAt = gameTime; }
    void await_resume() const noexcept {}
};

struct WaitFrame {
    long frame;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept { h.promise().resumeFrame = frame; }
    void await_resume() const noexcept {}
};

}  // namespace revline
