#pragma once

#include <cstdint>

namespace revline {

// What the physics system keeps on each Collider and Rigidbody it knows of, so that finding,
// placing and dropping one costs the same however many there are.
struct PhysicsEntry {
    static constexpr std::uint32_t kNone = 0xffffffffu;
    std::uint64_t order = 0;  // when it was enabled (units are made in this order); 0: not known
    std::uint64_t unit = 0;  // the unit it is in (a collider on a body: the body's)
    std::uint32_t listed = kNone;  // a Rigidbody's place in the system's list of bodies
    std::uint32_t pending = kNone;  // its place among those to be placed at the next sync
};

}  // namespace revline
