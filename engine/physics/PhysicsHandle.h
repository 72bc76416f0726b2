#pragma once

#include <compare>
#include <cstdint>
#include <functional>

namespace revline::physics {

// Names a body or a trigger in a PhysicsWorld. The generation makes a handle go stale when its
// object is removed, so a layer above can keep handles around and ask the world whether they live.
struct PhysicsHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live object

    bool valid() const { return generation != 0; }
    explicit operator bool() const { return valid(); }
    auto operator<=>(const PhysicsHandle&) const = default;
};

}  // namespace revline::physics

template <>
struct std::hash<revline::physics::PhysicsHandle> {
    std::size_t operator()(const revline::physics::PhysicsHandle& h) const noexcept {
        return std::hash<std::uint64_t>{}((std::uint64_t(h.generation) << 32) | h.index);
    }
};
