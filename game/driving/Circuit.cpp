/*
 * Turns the scene's stations into a path on first use and places the starting grid on it.
 * gridSlot() goes through path(), so either may be called first.
 */
#include "game/driving/Circuit.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"

namespace revline {

const CircuitPath& Circuit::path() {
    if (!built_) {
        // Set before the check, so a circuit with too few points warns once. Points changed after
        // this have no effect.
        built_ = true;
        path_ = CircuitPath(points);
        if (path_.empty())
            log().warning("Circuit on " + gameObject().name + ": needs at least three points round a lap");
    }
    return path_;
}

Circuit::Slot Circuit::gridSlot(int index) {
    const CircuitPath& p = path();
    Slot slot;
    if (p.empty()) return slot;
    // Negative means behind the line, and the path wraps it. With the defaults slot 0 is at -8,
    // 2.5 to the left, and slot 1 at -14, 2.5 to the right.
    const float distance = -(gridFront + gridSpacing * static_cast<float>(std::max(index, 0)));
    const float side = index % 2 == 0 ? -gridSide : gridSide;
    slot.position = p.centre(distance) + p.right(distance) * side + Vec3(0, gridLift, 0);
    slot.rotation = lookRotation(p.direction(distance), kUp);
    return slot;
}

Circuit* Circuit::find(Engine& engine) { return engine.findObjectOfType<Circuit>(); }

}  // namespace revline

using revline::Circuit;
using revline::CircuitPoint;
REVLINE_RECORD(CircuitPoint, field(&CircuitPoint::position, "position"),
               field(&CircuitPoint::width, "width").within(0, 1000), field(&CircuitPoint::line, "line"),
               field(&CircuitPoint::speed, "speed").within(0, 1000))
REVLINE_COMPONENT(Circuit, field(&Circuit::points, "points"), field(&Circuit::grip, "grip").within(0.01, 100),
                  field(&Circuit::gridFront, "gridFront"), field(&Circuit::gridSpacing, "gridSpacing"),
                  field(&Circuit::gridSide, "gridSide"), field(&Circuit::gridLift, "gridLift"))
