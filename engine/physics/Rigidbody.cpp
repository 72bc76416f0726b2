/*
 * Passes a component's velocity, force and pose calls on to its body in the physics world, and
 * answers from stored values or the transform when no body is alive. A velocity the body cannot
 * take yet stays pending and is announced through settingsChanged; forces and torques have no such
 * store and are dropped. Enabling and disabling add the component to the physics system and remove
 * it, and the closing macros expose its properties by name.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/physics/PhysicsSystem.h"

namespace revline {

PhysicsSystem* Rigidbody::system() const { return engine().system<PhysicsSystem>(); }

// A pending value wins over the body's own, so a caller reads back what it has just set even while
// a live body has not taken it.
Vec3 Rigidbody::velocity() const {
    PhysicsSystem* s = system();
    if (velocityPending_ || !s || !s->world().alive(handle_)) return pendingVelocity_;
    return s->world().linearVelocity(handle_);
}

void Rigidbody::settingsChanged() {
    if (!isActiveAndEnabled()) return;  // read afresh when it is next enabled
    if (PhysicsSystem* s = system()) s->rigidbodyChanged(*this);
}

// The value is stored as pending first, and the flag is cleared only once a live dynamic body has
// taken it. The isKinematic_ test stands beside the body type because the setter changes that flag
// at once, whatever type the world's body has at that moment.
void Rigidbody::setVelocity(const Vec3& v) {
    pendingVelocity_ = v;
    velocityPending_ = true;
    PhysicsSystem* s = system();
    if (s && s->world().alive(handle_) && s->world().bodyType(handle_) == physics::BodyType::Dynamic && !isKinematic_) {
        s->world().setLinearVelocity(handle_, v);
        velocityPending_ = false;
    } else {
        settingsChanged();  // for the body's next sync
    }
}

Vec3 Rigidbody::angularVelocity() const {
    PhysicsSystem* s = system();
    if (angularVelocityPending_ || !s || !s->world().alive(handle_)) return pendingAngularVelocity_;
    return s->world().angularVelocity(handle_);
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
    pendingAngularVelocity_ = w;
    angularVelocityPending_ = true;
    PhysicsSystem* s = system();
    if (s && s->world().alive(handle_) && s->world().bodyType(handle_) == physics::BodyType::Dynamic && !isKinematic_) {
        s->world().setAngularVelocity(handle_, w);
        angularVelocityPending_ = false;
    } else {
        settingsChanged();
    }
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
    PhysicsSystem* s = system();
    if (!s) return;
    // Asks the system for the body instead of reading handle_ as the velocity calls do.
    const physics::PhysicsHandle h = s->bodyFor(*this);
    if (!h || isKinematic_) return;
    physics::PhysicsWorld& w = s->world();
    switch (mode) {
    case ForceMode::Force: w.addForce(h, force); break;
    // Multiplying by mass cancels the division in the solver: 3 m/s² on a 2 kg body is passed as 6
    // N.
    case ForceMode::Acceleration: w.addForce(h, force * w.mass(h)); break;
    case ForceMode::Impulse: w.addImpulse(h, force); break;
    // Adds to the current velocity whatever the mass, so 4 m/s plus 3 along the same axis gives 7.
    case ForceMode::VelocityChange: w.setLinearVelocity(h, w.linearVelocity(h) + force); break;
    }
}

void Rigidbody::addTorque(const Vec3& torque) {
    PhysicsSystem* s = system();
    if (!s) return;
    const physics::PhysicsHandle h = s->bodyFor(*this);
    if (h && !isKinematic_) s->world().addTorque(h, torque);
}

Vec3 Rigidbody::position() const {
    PhysicsSystem* s = system();
    return s && s->world().alive(handle_) ? s->world().position(handle_) : transform().position();
}

Quat Rigidbody::rotation() const {
    PhysicsSystem* s = system();
    return s && s->world().alive(handle_) ? s->world().rotation(handle_) : transform().rotation();
}

void Rigidbody::OnEnable() {
    if (PhysicsSystem* s = system()) s->addRigidbody(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsSystem* s = system()) s->removeRigidbody(*this);
}

}  // namespace revline

using revline::Rigidbody;
// Velocities set by name go through the same setters, so one given before there is a body is kept
// pending too.
REVLINE_ENUM(revline::ForceMode, {"Force", revline::ForceMode::Force}, {"Impulse", revline::ForceMode::Impulse},
             {"VelocityChange", revline::ForceMode::VelocityChange}, {"Acceleration", revline::ForceMode::Acceleration})
REVLINE_COMPONENT(Rigidbody, prop<Rigidbody>("mass", &Rigidbody::mass, &Rigidbody::setMass),
                  prop<Rigidbody>("isKinematic", &Rigidbody::isKinematic, &Rigidbody::setIsKinematic),
                  prop<Rigidbody>("useGravity", &Rigidbody::useGravity, &Rigidbody::setUseGravity),
                  prop<Rigidbody>("drag", &Rigidbody::drag, &Rigidbody::setDrag),
                  prop<Rigidbody>("angularDrag", &Rigidbody::angularDrag, &Rigidbody::setAngularDrag),
                  prop<Rigidbody>("velocity", &Rigidbody::velocity, &Rigidbody::setVelocity),
                  prop<Rigidbody>("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::setAngularVelocity))
