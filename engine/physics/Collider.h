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
    // What the surface is like. Bullet multiplies the two sides' values at a contact: a barrier
    // of friction 0.1 lets a car (0.6) slide along it at 0.06. A body made of several colliders
    // takes its first one's.
    float friction() const { return friction_; }
    void setFriction(float f);  // 0 or more
    float restitution() const { return restitution_; }
    void setRestitution(float r);  // 0 (none) to 1 (a perfect bounce)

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
    float friction_ = 0.6f;
    float restitution_ = 0.0f;
    PhysicsEntry physics_;
};

}  // namespace revline
