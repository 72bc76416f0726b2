#pragma once
// A typed signal: whoever wants to hear of a change connects a function and keeps the Connection;
// the function is called at every emit until the Connection is dropped or disconnected. Either
// side may go first: a connection that outlives its signal, or a signal that outlives its
// connections, is fine. Frame thread only, like everything that emits.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace revline {

namespace detail {
struct SignalSlot {
    bool connected = true;
};
}  // namespace detail

// Ends its connection when it goes out of scope. Move-only.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<detail::SignalSlot> slot) : slot_(std::move(slot)) {}
    Connection(Connection&& other) noexcept : slot_(std::exchange(other.slot_, {})) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            disconnect();
            slot_ = std::exchange(other.slot_, {});
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { disconnect(); }

    void disconnect() {
        if (auto slot = slot_.lock()) slot->connected = false;
        slot_.reset();
    }
    bool connected() const {
        auto slot = slot_.lock();
        return slot && slot->connected;
    }

private:
    std::weak_ptr<detail::SignalSlot> slot_;
};

template <class... Args>
class Signal {
public:
    using Function = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Connection connect(Function fn) {
        if (emitting_ == 0) prune();  // many short connections must not pile up
        auto slot = std::make_shared<Slot>();
        slot->fn = std::move(fn);
        slots_.push_back(slot);
        return Connection(slot);
    }

    // Calls every function connected before this emit began, in the order they connected. One
    // disconnected on the way (by an earlier one) is not called; one connected on the way waits
    // for the next emit.
    void emit(Args... args) {
        const std::size_t count = slots_.size();
        ++emitting_;
        for (std::size_t i = 0; i < count; ++i) {
            const std::shared_ptr<Slot> slot = slots_[i];  // the vector may grow under the call
            if (slot->connected) slot->fn(args...);
        }
        if (--emitting_ == 0) prune();
    }

    std::size_t connectionCount() const {
        std::size_t n = 0;
        for (const auto& s : slots_) n += s->connected ? 1 : 0;
        return n;
    }

private:
    struct Slot : detail::SignalSlot {
        Function fn;
    };
    void prune() {
        std::erase_if(slots_, [](const auto& s) { return !s->connected; });
    }
    std::vector<std::shared_ptr<Slot>> slots_;
    int emitting_ = 0;
};

}  // namespace revline
