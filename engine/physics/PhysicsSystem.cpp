#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace revline {

namespace {

bool near(float a, float b) { return std::abs(a - b) <= 1e-5f * std::max(1.0f, std::max(std::abs(a), std::abs(b))); }
bool near(const Vec3& a, const Vec3& b) { return near(a.x, b.x) && near(a.y, b.y) && near(a.z, b.z); }
bool near(const Quat& a, const Quat& b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f; }

bool sameShape(const physics::ShapeDesc& a, const physics::ShapeDesc& b) {
    if (a.kind != b.kind || a.mesh != b.mesh || a.heightField != b.heightField) return false;
    if (!near(a.halfExtents, b.halfExtents) || !near(a.radius, b.radius) || !near(a.height, b.height)) return false;
    if (a.children.size() != b.children.size()) return false;
    for (std::size_t i = 0; i < a.children.size(); ++i) {
        const auto& x = a.children[i];
        const auto& y = b.children[i];
        if (!near(x.position, y.position) || !near(x.rotation, y.rotation) || !sameShape(x.shape, y.shape)) return false;
    }
    return true;
}

bool inSubtree(const GameObject& o, const GameObject& root) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

// Calls `hook` on the enabled components of the collider's object and of the body's object, in
// component order. Stops for an object the moment it is destroyed or deactivated.
template <class Hook>
void deliver(Collider& self, Rigidbody* selfBody, Hook&& hook) {
    GameObject* targets[2] = {&self.gameObject(), nullptr};
    if (selfBody && &selfBody->gameObject() != &self.gameObject()) targets[1] = &selfBody->gameObject();
    for (GameObject* target : targets) {
        if (!target) continue;
        Ref<GameObject> object(target);
        std::vector<Ref<Component>> components;
        for (auto& c : target->components()) components.emplace_back(c.get());
        for (auto& ref : components) {
            if (!object || object->isDestroying() || !object->activeInHierarchy()) break;
            Component* c = ref.get();
            if (c && c->enabled()) hook(*c);
        }
    }
}

}  // namespace

PhysicsSystem::PhysicsSystem(Engine& engine) : engine_(engine) {
    // Objects already in the world when physics arrives.
    engine_.visit([this](GameObject& o) {
        for (auto& c : o.components()) {
            if (!c->isActiveAndEnabled() || o.isDestroying()) continue;
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get())) addRigidbody(*rb);
            if (auto* col = dynamic_cast<Collider*>(c.get())) addCollider(*col);
        }
    });
}

PhysicsSystem::~PhysicsSystem() {
    for (Rigidbody* rb : bodies_) rb->handle_ = {};
}

void installPhysics(Engine& engine) {
    if (!engine.system<PhysicsSystem>()) engine.addSystem(std::make_unique<PhysicsSystem>(engine));
}

// ---- registration ----------------------------------------------------------------------------

void PhysicsSystem::addCollider(Collider& c) {
    if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end()) colliders_.push_back(&c);
}

void PhysicsSystem::removeCollider(Collider& c) {
    std::erase(colliders_, &c);
    if (auto it = colliderUnits_.find(&c); it != colliderUnits_.end()) destroyUnit(it->second);
    for (auto& [id, unit] : units_) std::erase(unit.parts, &c);
}

void PhysicsSystem::addRigidbody(Rigidbody& rb) {
    if (std::find(bodies_.begin(), bodies_.end(), &rb) == bodies_.end()) bodies_.push_back(&rb);
}

void PhysicsSystem::removeRigidbody(Rigidbody& rb) {
    std::erase(bodies_, &rb);
    std::vector<std::uint64_t> doomed;
    for (auto& [id, unit] : units_)
        if (unit.rigidbody == &rb) doomed.push_back(id);
    for (std::uint64_t id : doomed) destroyUnit(id);
    rb.handle_ = {};
}

bool PhysicsSystem::registered(const Rigidbody* rb) const {
    return std::find(bodies_.begin(), bodies_.end(), rb) != bodies_.end();
}

Rigidbody* PhysicsSystem::nearestRigidbody(const Collider& c) const {
    for (const GameObject* o = &c.gameObject(); o; o = o->parent())
        for (Rigidbody* rb : o->getComponents<Rigidbody>())
            if (registered(rb) && !rb->gameObject().isDestroying()) return rb;
    return nullptr;
}

Rigidbody* PhysicsSystem::rigidbodyOf(const Collider& c) const { return nearestRigidbody(c); }

physics::PhysicsHandle PhysicsSystem::bodyFor(Rigidbody& rb) {
    if (!registered(&rb)) return {};
    if (!world_.alive(rb.handle_)) syncStructure();
    return rb.handle_;
}

Collider* PhysicsSystem::colliderOf(physics::PhysicsHandle handle) const {
    if (!world_.alive(handle)) return nullptr;
    auto it = units_.find(world_.userId(handle));
    if (it == units_.end() || it->second.handle != handle) return nullptr;
    return colliderFor(it->second, -1);
}

// ---- units -----------------------------------------------------------------------------------

GameObject& PhysicsSystem::objectOf(const Unit& unit) const {
    return unit.kind == UnitKind::Rigid ? unit.rigidbody->gameObject() : unit.collider->gameObject();
}

physics::ShapeDesc PhysicsSystem::shapeFor(const Unit& unit) const {
    std::vector<physics::ChildShape> children;
    if (unit.kind == UnitKind::Rigid) {
        const Transform& body = unit.rigidbody->transform();
        const Vec3 origin = body.position();
        const Quat inverse = glm::inverse(body.rotation());
        for (Collider* c : unit.parts) {
            const Transform& t = c->transform();
            const Vec3 scale = t.lossyScale();
            const Vec3 centre = t.position() + t.rotation() * (c->center * scale);
            children.push_back({c->shapeAt(scale), inverse * (centre - origin), inverse * t.rotation()});
        }
        // A body with nothing to collide with still needs mass to fall.
        if (children.empty()) children.push_back({physics::ShapeDesc::sphere(0.05f), Vec3(0), Quat(1, 0, 0, 0)});
    } else {
        const Vec3 scale = unit.collider->transform().lossyScale();
        children.push_back({unit.collider->shapeAt(scale), unit.collider->center * scale, Quat(1, 0, 0, 0)});
    }
    return physics::ShapeDesc::compound(std::move(children));
}

void PhysicsSystem::createUnit(UnitKind kind, Rigidbody* rb, Collider* c, std::vector<Collider*> parts) {
    const std::uint64_t id = nextId_++;
    Unit unit;
    unit.kind = kind;
    unit.rigidbody = rb;
    unit.collider = c;
    unit.parts = std::move(parts);
    unit.shape = shapeFor(unit);
    const Transform& t = objectOf(unit).transform();
    unit.lastPosition = t.position();
    unit.lastRotation = t.rotation();
    if (kind == UnitKind::Trigger) {
        physics::TriggerDesc desc;
        desc.shape = unit.shape;
        desc.position = unit.lastPosition;
        desc.rotation = unit.lastRotation;
        desc.detectStatic = rb != nullptr;
        desc.userId = id;
        unit.handle = world_.createTrigger(desc);
        colliderUnits_[c] = id;
    } else {
        physics::BodyDesc desc;
        desc.shape = unit.shape;
        desc.position = unit.lastPosition;
        desc.rotation = unit.lastRotation;
        desc.userId = id;
        if (kind == UnitKind::Rigid) {
            unit.kinematic = rb->isKinematic;
            unit.mass = rb->mass;
            unit.drag = rb->drag;
            unit.angularDrag = rb->angularDrag;
            unit.useGravity = rb->useGravity;
            desc.type = rb->isKinematic ? physics::BodyType::Kinematic : physics::BodyType::Dynamic;
            desc.mass = rb->mass;
            desc.drag = rb->drag;
            desc.angularDrag = rb->angularDrag;
            desc.useGravity = rb->useGravity;
        } else {
            desc.type = physics::BodyType::Static;
        }
        unit.handle = world_.createBody(desc);
        if (kind == UnitKind::Rigid) {
            rb->handle_ = unit.handle;
            rigidUnits_[rb] = id;
        } else {
            colliderUnits_[c] = id;
        }
    }
    units_.emplace(id, std::move(unit));
}

void PhysicsSystem::destroyUnit(std::uint64_t id) {
    auto it = units_.find(id);
    if (it == units_.end()) return;
    Unit& unit = it->second;
    world_.destroy(unit.handle);
    if (unit.kind == UnitKind::Rigid) {
        if (unit.rigidbody->handle_ == unit.handle) unit.rigidbody->handle_ = {};
        rigidUnits_.erase(unit.rigidbody);
    } else {
        colliderUnits_.erase(unit.collider);
    }
    units_.erase(it);
}

PhysicsSystem::Unit* PhysicsSystem::unitFor(std::uint64_t id, physics::PhysicsHandle handle) {
    auto it = units_.find(id);
    if (it == units_.end() || it->second.handle != handle || !world_.alive(handle)) return nullptr;
    return &it->second;
}

Collider* PhysicsSystem::colliderFor(const Unit& unit, int child) const {
    if (unit.kind != UnitKind::Rigid) return unit.collider;
    if (child >= 0 && std::size_t(child) < unit.parts.size()) return unit.parts[std::size_t(child)];
    return unit.parts.empty() ? nullptr : unit.parts.front();
}

// ---- syncing ---------------------------------------------------------------------------------

void PhysicsSystem::syncStructure() {
    // Where each component belongs now.
    std::map<Rigidbody*, std::vector<Collider*>> partsOf;
    for (Rigidbody* rb : bodies_)
        if (!rb->gameObject().isDestroying()) partsOf[rb];
    std::vector<std::pair<Collider*, Rigidbody*>> triggers;
    std::vector<Collider*> statics;
    for (Collider* c : colliders_) {
        if (c->gameObject().isDestroying()) continue;
        Rigidbody* rb = nearestRigidbody(*c);
        if (c->isTrigger) triggers.emplace_back(c, rb);
        else if (rb) partsOf[rb].push_back(c);
        else statics.push_back(c);
    }

    // Drop units that no longer match, refresh the parts of the others.
    std::vector<std::uint64_t> doomed;
    for (auto& [id, unit] : units_) {
        switch (unit.kind) {
        case UnitKind::Rigid: {
            auto it = partsOf.find(unit.rigidbody);
            if (it == partsOf.end()) doomed.push_back(id);
            else unit.parts = it->second;
            break;
        }
        case UnitKind::Static:
            if (std::find(statics.begin(), statics.end(), unit.collider) == statics.end()) doomed.push_back(id);
            break;
        case UnitKind::Trigger:
            if (std::find(triggers.begin(), triggers.end(), std::make_pair(unit.collider, unit.rigidbody)) ==
                triggers.end())
                doomed.push_back(id);
            break;
        }
    }
    for (std::uint64_t id : doomed) destroyUnit(id);

    for (auto& [rb, parts] : partsOf)
        if (!rigidUnits_.count(rb)) createUnit(UnitKind::Rigid, rb, nullptr, parts);
    for (Collider* c : statics)
        if (!colliderUnits_.count(c)) createUnit(UnitKind::Static, nullptr, c, {});
    for (auto& [c, rb] : triggers)
        if (!colliderUnits_.count(c)) createUnit(UnitKind::Trigger, rb, c, {});
}

void PhysicsSystem::syncUnit(Unit& unit) {
    const Transform& t = objectOf(unit).transform();
    const Vec3 position = t.position();
    const Quat rotation = t.rotation();

    if (unit.kind == UnitKind::Rigid) {
        Rigidbody& rb = *unit.rigidbody;
        if (rb.isKinematic != unit.kinematic) {
            unit.kinematic = rb.isKinematic;
            world_.setBodyType(unit.handle, rb.isKinematic ? physics::BodyType::Kinematic : physics::BodyType::Dynamic);
        }
        if (rb.mass != unit.mass) world_.setMass(unit.handle, unit.mass = rb.mass);
        if (rb.drag != unit.drag) world_.setDrag(unit.handle, unit.drag = rb.drag);
        if (rb.angularDrag != unit.angularDrag) world_.setAngularDrag(unit.handle, unit.angularDrag = rb.angularDrag);
        if (rb.useGravity != unit.useGravity) world_.setUseGravity(unit.handle, unit.useGravity = rb.useGravity);
        if (!unit.kinematic && rb.velocityPending_) {
            world_.setLinearVelocity(unit.handle, rb.pendingVelocity_);
            rb.velocityPending_ = false;
        }
        if (!unit.kinematic && rb.angularVelocityPending_) {
            world_.setAngularVelocity(unit.handle, rb.pendingAngularVelocity_);
            rb.angularVelocityPending_ = false;
        }
    }

    physics::ShapeDesc shape = shapeFor(unit);
    if (!sameShape(shape, unit.shape)) {
        world_.setShape(unit.handle, shape);
        unit.shape = std::move(shape);
    }

    if (near(position, unit.lastPosition) && near(rotation, unit.lastRotation)) return;
    // Moved from outside the physics: kinematic bodies sweep there, everything else jumps.
    if (unit.kind == UnitKind::Rigid && unit.kinematic) world_.moveKinematic(unit.handle, position, rotation);
    else world_.setPose(unit.handle, position, rotation);
    unit.lastPosition = position;
    unit.lastRotation = rotation;
}

void PhysicsSystem::sync() {
    syncStructure();
    for (auto& [id, unit] : units_) syncUnit(unit);
}

void PhysicsSystem::writeBack() {
    for (auto& [id, unit] : units_) {
        if (unit.kind != UnitKind::Rigid || unit.kinematic) continue;
        Transform& t = unit.rigidbody->transform();
        t.setPosition(world_.position(unit.handle));
        t.setRotation(world_.rotation(unit.handle));
        unit.lastPosition = t.position();
        unit.lastRotation = t.rotation();
    }
}

void PhysicsSystem::fixedStep(float dt) {
    sync();
    world_.step(dt);
    writeBack();
    deliverEvents();
}

void PhysicsSystem::objectTeleported(GameObject& object) {
    for (auto& [id, unit] : units_) {
        GameObject& o = objectOf(unit);
        if (!inSubtree(o, object)) continue;
        const Vec3 p = o.transform().position();
        const Quat q = o.transform().rotation();
        world_.setPose(unit.handle, p, q);
        if (unit.kind == UnitKind::Rigid) {
            world_.setLinearVelocity(unit.handle, Vec3(0));
            world_.setAngularVelocity(unit.handle, Vec3(0));
        }
        unit.lastPosition = p;
        unit.lastRotation = q;
    }
}

// ---- events ----------------------------------------------------------------------------------

void PhysicsSystem::deliverEvents() {
    const auto& events = world_.contactEvents();
    for (std::size_t i = 0; i < events.size(); ++i) {
        const physics::ContactEvent& e = events[i];
        Unit* ua = unitFor(e.userA, e.a);
        Unit* ub = unitFor(e.userB, e.b);
        if (!ua || !ub) continue;
        if (ua->rigidbody && ua->rigidbody == ub->rigidbody) continue;  // a body's own trigger
        const int childA = e.points.empty() ? -1 : e.points.front().childA;
        const int childB = e.points.empty() ? -1 : e.points.front().childB;
        Ref<Collider> ca(colliderFor(*ua, childA));
        Ref<Collider> cb(colliderFor(*ub, childB));
        if (!ca || !cb) continue;
        Ref<Rigidbody> ra(ua->rigidbody);
        Ref<Rigidbody> rbB(ub->rigidbody);

        if (e.trigger) {
            auto call = [&](Collider& self, Rigidbody* body, Collider& other) {
                deliver(self, body, [&](Component& c) {
                    switch (e.phase) {
                    case physics::ContactPhase::Begin: c.OnTriggerEnter(other); break;
                    case physics::ContactPhase::Stay: c.OnTriggerStay(other); break;
                    case physics::ContactPhase::End: c.OnTriggerExit(other); break;
                    }
                });
            };
            call(*ca, ra.get(), *cb);
            if (cb && ca) call(*cb, rbB.get(), *ca);
            continue;
        }

        auto collision = [&](bool forA) {
            Collision out;
            out.thisCollider = forA ? ca.get() : cb.get();
            out.collider = forA ? cb.get() : ca.get();
            out.rigidbody = forA ? rbB.get() : ra.get();
            out.relativeVelocity = forA ? e.relativeVelocity : -e.relativeVelocity;
            for (const physics::ContactPoint& p : e.points) {
                ContactPoint cp;
                cp.point = p.position;
                cp.normal = forA ? p.normal : -p.normal;
                cp.separation = p.separation;
                Collider* own = colliderFor(forA ? *ua : *ub, forA ? p.childA : p.childB);
                Collider* other = colliderFor(forA ? *ub : *ua, forA ? p.childB : p.childA);
                cp.thisCollider = own ? own : out.thisCollider;
                cp.otherCollider = other ? other : out.collider;
                out.contacts.push_back(cp);
            }
            return out;
        };
        auto call = [&](Collider& self, Rigidbody* body, const Collision& c) {
            deliver(self, body, [&](Component& comp) {
                switch (e.phase) {
                case physics::ContactPhase::Begin: comp.OnCollisionEnter(c); break;
                case physics::ContactPhase::Stay: comp.OnCollisionStay(c); break;
                case physics::ContactPhase::End: comp.OnCollisionExit(c); break;
                }
            });
        };
        const Collision forA = collision(true);
        const Collision forB = collision(false);
        call(*ca, ra.get(), forA);
        // Units may have gone while A's side ran; their colliders are still valid objects until the
        // end of the frame, but a destroyed object gets nothing more.
        if (cb && ca) call(*cb, rbB.get(), forB);
    }
}

std::optional<RaycastHit> PhysicsSystem::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 bool hitTriggers) const {
    physics::RaycastOptions options;
    options.hitTriggers = hitTriggers;
    const auto hit = world_.raycast(origin, direction, maxDistance, options);
    if (!hit) return std::nullopt;
    auto it = units_.find(hit->userId);
    if (it == units_.end()) return std::nullopt;
    RaycastHit out;
    out.point = hit->point;
    out.normal = hit->normal;
    out.distance = hit->distance;
    out.collider = colliderFor(it->second, -1);
    out.rigidbody = it->second.kind == UnitKind::Rigid ? it->second.rigidbody : nullptr;
    return out;
}

}  // namespace revline
