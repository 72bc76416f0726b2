#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace revline {

Rigidbody* Collider::attachedRigidbody() const {
    // The physics system answers when there is one; otherwise the nearest body is looked up
    // through the hierarchy.
    if (auto* system = engine().system<PhysicsSystem>()) return system->rigidbodyOf(*this);
    return gameObject().getComponentInParent<Rigidbody>();
}

void Collider::setCenter(const Vec3& c) { setShapeInput(center_, c); }

void Collider::setIsTrigger(bool on) { setShapeInput(isTrigger_, on); }

void Collider::setFriction(float f) { setShapeInput(friction_, std::max(f, 0.0f)); }

void Collider::setRestitution(float r) { setShapeInput(restitution_, std::clamp(r, 0.0f, 1.0f)); }

// Reached from setShapeInput after the new value is stored, so the physics can read it straight
// away.
void Collider::shapeChanged() {
    if (!isActiveAndEnabled()) return;  // read afresh when it is next enabled
    if (auto* system = engine().system<PhysicsSystem>()) system->colliderChanged(*this);
}

void Collider::OnEnable() {
    if (auto* system = engine().system<PhysicsSystem>()) system->addCollider(*this);
}

void Collider::OnDisable() {
    if (auto* system = engine().system<PhysicsSystem>()) system->removeCollider(*this);
}

GameObject* Collision::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

}  // namespace revline

using revline::Collider;
REVLINE_COMPONENT(Collider, prop<Collider>("center", &Collider::center, &Collider::setCenter),
                  prop<Collider>("isTrigger", &Collider::isTrigger, &Collider::setIsTrigger),
                  prop<Collider>("friction", &Collider::friction, &Collider::setFriction),
                  prop<Collider>("restitution", &Collider::restitution, &Collider::setRestitution))
