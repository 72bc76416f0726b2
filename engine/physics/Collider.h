#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsEntry.h"
#include "engine/physics/PhysicsShape.h"

namespace revline {

class PhysicsSystem;
class Rigidbody;

// Something solid (or a trigger volume) on an object. On an object with a Rigidbody on it or an
// ancestor it moves with that body, as one compound with the body's other colliders; otherwise it
// is static and follows its transform.
class Collider : public Component {
public:
    const Vec3& center() const { return center_; }  // in the object's frame, before scaling
    void setCenter(const Vec3& c);
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool on);

    // The shape in the object's frame at the given world scale, without the centre offset.
    virtual physics::ShapeDesc shapeAt(const Vec3& scale) const = 0;
    // The few numbers shapeAt reads besides the scale, so the physics can tell each step that a
    // shape is unchanged without building it. False when the shape depends on more than that.
    using ShapeFields = std::array<float, 3>;
    virtual bool shapeFields(ShapeFields&) const { return false; }

    // The body it moves with, if any.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Tells the physics that the shape's inputs changed.
    void shapeChanged();
    // What every shape setter does: stores the value and, unless it is the same, tells the physics.
    template <class V>
    void setShapeInput(V& input, const V& value) {
        if (value == input) return;
        input = value;
        shapeChanged();
    }

private:
    friend class PhysicsSystem;
    Vec3 center_{0, 0, 0};
    bool isTrigger_ = false;
    PhysicsEntry physics_;
};

}  // namespace revline
