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
        if (!near(x.position, y.position) || !near(x.rotation, y.rotation) || !sameShape(x.shape, y.shape))
            return false;
    }
    return true;
}

// Exact equality: tells whether a collider still gives what its unit's shape was built from.
bool identical(const physics::ShapeDesc& a, const physics::ShapeDesc& b) {
    if (a.kind != b.kind || a.mesh != b.mesh || a.heightField != b.heightField || a.halfExtents != b.halfExtents ||
        a.radius != b.radius || a.height != b.height || a.children.size() != b.children.size())
        return false;
    for (std::size_t i = 0; i < a.children.size(); ++i) {
        const auto& x = a.children[i];
        const auto& y = b.children[i];
        if (x.position != y.position || x.rotation != y.rotation || !identical(x.shape, y.shape)) return false;
    }
    return true;
}

// A lone sphere on the object's origin is the same shape at any rotation.
bool turnsFreely(const physics::ShapeDesc& s) {
    return s.kind == physics::ShapeDesc::Kind::Compound && s.children.size() == 1 &&
           s.children[0].shape.kind == physics::ShapeDesc::Kind::Sphere && s.children[0].position == Vec3(0);
}

bool inSubtree(const GameObject& o, const GameObject& root) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

// Calls `hook` on the enabled components of the collider's object and of the body's object, in
// component order. Stops for an object the moment it is destroyed or deactivated.
// Only components whose class has one of the `kind` hooks are called: the rest would do nothing.
template <class Call>
void deliver(Collider& self, Rigidbody* selfBody, std::vector<Ref<Component>>& components, Hook kind, Call&& hook) {
    GameObject* targets[2] = {&self.gameObject(), nullptr};
    if (selfBody && &selfBody->gameObject() != &self.gameObject()) targets[1] = &selfBody->gameObject();
    for (GameObject* target : targets) {
        if (!target) continue;
        Ref<GameObject> object(target);
        components.clear();
        for (auto& c : target->components())
            if (c->classInfo().hooks() & kind) components.emplace_back(c.get());
        for (auto& ref : components) {
            if (!object || object->isDestroying() || !object->activeInHierarchy()) break;
            Component* c = ref.get();
            if (c && c->enabled()) c->engine().guard(*c, "a contact hook", [&] { hook(*c); });
        }
    }
}

// Whether the collider's object or the body's has a component with one of the `kind` hooks; most
// touching things (a box on the ground) have none, and their contacts need no Collision built.
bool listens(const Collider& self, const Rigidbody* selfBody, Hook kind) {
    for (const auto& c : self.gameObject().components())
        if (c->classInfo().hooks() & kind) return true;
    if (!selfBody || &selfBody->gameObject() == &self.gameObject()) return false;
    for (const auto& c : selfBody->gameObject().components())
        if (c->classInfo().hooks() & kind) return true;
    return false;
}

}  // namespace

PhysicsSystem::PhysicsSystem(Engine& engine) : engine_(engine) {
    // Objects already in the world when physics arrives.
    engine_.visit([this](GameObject& o) {
        for (auto& c : o.components()) {
            if (!c->isActiveAndEnabled() || o.isDestroying()) continue;
            if (c->is<Rigidbody>()) addRigidbody(static_cast<Rigidbody&>(*c));
            if (c->is<Collider>()) addCollider(static_cast<Collider&>(*c));
        }
    });
}

PhysicsSystem::~PhysicsSystem() {
    unwatchAll();
    for (Rigidbody* rb : bodies_) rb->handle_ = {};
}

void installPhysics(Engine& engine) {
    if (!engine.system<PhysicsSystem>()) engine.addSystem(std::make_unique<PhysicsSystem>(engine));
}

// ---- registration ----------------------------------------------------------------------------

void PhysicsSystem::addCollider(Collider& c) {
    if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end()) colliders_.push_back(&c);
    structureDirty_ = true;
}

void PhysicsSystem::removeCollider(Collider& c) {
    std::erase(colliders_, &c);
    if (auto it = colliderUnits_.find(&c); it != colliderUnits_.end()) destroyUnit(it->second);
    for (Unit& unit : units_) std::erase(unit.parts, &c);
    structureDirty_ = true;
}

void PhysicsSystem::addRigidbody(Rigidbody& rb) {
    if (std::find(bodies_.begin(), bodies_.end(), &rb) == bodies_.end()) bodies_.push_back(&rb);
    structureDirty_ = true;
}

void PhysicsSystem::removeRigidbody(Rigidbody& rb) {
    std::erase(bodies_, &rb);
    std::vector<std::uint64_t> doomed;
    for (const Unit& unit : units_)
        if (unit.rigidbody == &rb) doomed.push_back(unit.id);
    for (std::uint64_t id : doomed) destroyUnit(id);
    rb.handle_ = {};
    structureDirty_ = true;
}

void PhysicsSystem::colliderChanged(Collider& c) {
    if (structureDirty_) return;
    if (auto it = colliderUnits_.find(&c); it != colliderUnits_.end()) {
        const Unit* unit = findUnit(it->second);
        if (!unit || c.isTrigger() != (unit->kind == UnitKind::Trigger)) structureDirty_ = true;
        else queue(it->second);
        return;
    }
    for (const Unit& unit : units_)
        if (unit.kind == UnitKind::Rigid && std::find(unit.parts.begin(), unit.parts.end(), &c) != unit.parts.end()) {
            if (c.isTrigger()) structureDirty_ = true;
            else queue(unit.id);
            return;
        }
    structureDirty_ = true;  // not built yet
}

void PhysicsSystem::objectDestroyed(GameObject& object) {
    // Only bodies and colliders matter; a burst of sparks going is nothing to the physics.
    if (structureDirty_) return;
    for (const auto& c : object.components())
        if (c->is<Collider>() || c->is<Rigidbody>()) {
            structureDirty_ = true;
            return;
        }
    for (const auto& child : object.children()) objectDestroyed(*child);
}

bool PhysicsSystem::registered(const Rigidbody* rb) const {
    return std::find(bodies_.begin(), bodies_.end(), rb) != bodies_.end();
}

Rigidbody* PhysicsSystem::nearestRigidbody(const Collider& c) const {
    // Matching components against the few registered bodies beats a cast per component.
    for (const GameObject* o = &c.gameObject(); o; o = o->parent()) {
        if (o->isDestroying()) continue;
        for (const auto& component : o->components())
            for (Rigidbody* rb : bodies_)
                if (static_cast<Component*>(rb) == component.get()) return rb;
    }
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
    const Unit* unit = findUnit(world_.userId(handle));
    if (!unit || unit->handle != handle) return nullptr;
    return colliderFor(*unit, -1);
}

// ---- units -----------------------------------------------------------------------------------

GameObject& PhysicsSystem::objectOf(const Unit& unit) const {
    return unit.kind == UnitKind::Rigid ? unit.rigidbody->gameObject() : unit.collider->gameObject();
}

PhysicsSystem::Unit* PhysicsSystem::findUnit(std::uint64_t id) {
    auto it = std::lower_bound(units_.begin(), units_.end(), id,
                               [](const Unit& u, std::uint64_t wanted) { return u.id < wanted; });
    return it != units_.end() && it->id == id ? &*it : nullptr;
}

const PhysicsSystem::Unit* PhysicsSystem::findUnit(std::uint64_t id) const {
    return const_cast<PhysicsSystem*>(this)->findUnit(id);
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
            const Vec3 centre = t.position() + t.rotation() * (c->center() * scale);
            children.push_back({c->shapeAt(scale), inverse * (centre - origin), inverse * t.rotation()});
        }
        // A body with nothing to collide with still needs mass to fall.
        if (children.empty()) children.push_back({physics::ShapeDesc::sphere(0.05f), Vec3(0), Quat(1, 0, 0, 0)});
    } else {
        const Vec3 scale = unit.collider->transform().lossyScale();
        children.push_back({unit.collider->shapeAt(scale), unit.collider->center() * scale, Quat(1, 0, 0, 0)});
    }
    return physics::ShapeDesc::compound(std::move(children));
}

void PhysicsSystem::createUnit(UnitKind kind, Rigidbody* rb, Collider* c, std::vector<Collider*> parts) {
    const std::uint64_t id = nextId_++;
    Unit unit;
    unit.id = id;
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
    units_.push_back(std::move(unit));
}

void PhysicsSystem::destroyUnit(std::uint64_t id) {
    Unit* unit = findUnit(id);
    if (!unit) return;
    world_.destroy(unit->handle);
    if (unit->kind == UnitKind::Rigid) {
        if (unit->rigidbody->handle_ == unit->handle) unit->rigidbody->handle_ = {};
        rigidUnits_.erase(unit->rigidbody);
    } else {
        colliderUnits_.erase(unit->collider);
    }
    units_.erase(units_.begin() + (unit - units_.data()));
}

PhysicsSystem::Unit* PhysicsSystem::unitFor(std::uint64_t id, physics::PhysicsHandle handle) {
    Unit* unit = findUnit(id);
    if (!unit || unit->handle != handle || !world_.alive(handle)) return nullptr;
    return unit;
}

Collider* PhysicsSystem::colliderFor(const Unit& unit, int child) const {
    if (unit.kind != UnitKind::Rigid) return unit.collider;
    if (child >= 0 && std::size_t(child) < unit.parts.size()) return unit.parts[std::size_t(child)];
    return unit.parts.empty() ? nullptr : unit.parts.front();
}

// ---- change detection ----------------------------------------------------------------------
// Units watch the transforms they are built from (their own object's, each collider's): a
// transform tells once when its world pose goes stale, and reading it in the sync re-arms it, so a
// step looks only at units that something moved, rescaled or re-parented.

void PhysicsSystem::queue(std::uint64_t id) {
    Unit* unit = findUnit(id);
    if (!unit || unit->queued) return;
    unit->queued = true;
    queued_.push_back(id);
}

void PhysicsSystem::transformChanged(Transform&, TransformChange change, std::uint32_t key) {
    if (key >= watched_.size()) return;
    if (change == TransformChange::Gone) {
        watched_[key].transform = nullptr;
        structureDirty_ = true;
        return;
    }
    // Another parent may put colliders with another body.
    if (change == TransformChange::Parent) structureDirty_ = true;
    for (std::uint64_t id : watched_[key].units) {
        // A spinning pick-up: a lone ball turned on its object collides as before.
        if (change == TransformChange::Turn)
            if (const Unit* unit = findUnit(id); unit && unit->kind != UnitKind::Rigid && turnsFreely(unit->shape))
                continue;
        queue(id);
    }
}

void PhysicsSystem::unwatchAll() {
    for (Watched& w : watched_)
        if (w.transform) w.transform->removeWatcher(this);
    watched_.clear();
}

void PhysicsSystem::watchAll() {
    std::vector<Watched> now;
    std::unordered_map<const Transform*, std::size_t> index;
    auto watch = [&](Transform& t, std::uint64_t id) {
        auto [it, added] = index.emplace(&t, now.size());
        if (added) now.push_back({&t, {}});
        auto& units = now[it->second].units;
        if (units.empty() || units.back() != id) units.push_back(id);
    };
    for (const Unit& unit : units_) {
        watch(objectOf(unit).transform(), unit.id);
        for (const Source& s : unit.sources) watch(s.collider->transform(), unit.id);
    }
    for (Watched& w : watched_)
        if (w.transform && !index.count(w.transform)) w.transform->removeWatcher(this);
    for (std::size_t i = 0; i < now.size(); ++i) now[i].transform->addWatcher(this, static_cast<std::uint32_t>(i));
    watched_ = std::move(now);
}

void PhysicsSystem::readSources(Unit& unit) {
    const std::size_t count = unit.kind == UnitKind::Rigid ? unit.parts.size() : 1;
    unit.sources.assign(count, Source{});
    const GameObject* body = unit.kind == UnitKind::Rigid ? &unit.rigidbody->gameObject() : nullptr;
    if (body) unit.bodyScale = body->transform().lossyScale();
    for (std::size_t i = 0; i < count; ++i) {
        Source& s = unit.sources[i];
        s.collider = unit.kind == UnitKind::Rigid ? unit.parts[i] : unit.collider;
        // A part's place in the compound depends on the local poses between it and the body.
        if (body)
            for (const GameObject* o = &s.collider->gameObject(); o && o != body; o = o->parent())
                s.chain.push_back({&o->transform(), o->transform().localPosition(), o->transform().localRotation()});
        s.scale = s.collider->transform().lossyScale();
        s.center = s.collider->center();
        s.leaf = s.collider->shapeAt(s.scale);
        s.hasFields = s.collider->shapeFields(s.fields);
    }
}

bool PhysicsSystem::shapeInputsChanged(Unit& unit) {
    bool changed = unit.fresh;
    if (unit.kind == UnitKind::Rigid) {
        const Vec3 bodyScale = unit.rigidbody->transform().lossyScale();
        if (bodyScale != unit.bodyScale) {
            unit.bodyScale = bodyScale;
            changed = true;
        }
    }
    for (Source& s : unit.sources) {
        Collider& c = *s.collider;
        for (Link& link : s.chain) {
            if (link.transform->localPosition() == link.position && link.transform->localRotation() == link.rotation)
                continue;
            link.position = link.transform->localPosition();
            link.rotation = link.transform->localRotation();
            changed = true;
        }
        const Vec3 scale = c.transform().lossyScale();
        const bool scaled = scale != s.scale;
        if (scaled) {
            s.scale = scale;
            changed = true;
        }
        if (s.center != c.center()) {
            s.center = c.center();
            changed = true;
        }
        Collider::ShapeFields fields{};
        const bool known = c.shapeFields(fields);
        if (known && s.hasFields && !scaled && fields == s.fields) continue;  // same numbers, same shape
        s.hasFields = known;
        s.fields = fields;
        physics::ShapeDesc leaf = c.shapeAt(s.scale);
        if (!identical(leaf, s.leaf)) {
            s.leaf = std::move(leaf);
            changed = true;
        }
    }
    return changed;
}

// ---- syncing ---------------------------------------------------------------------------------

void PhysicsSystem::syncStructure() {
    // Where each component belongs now.
    std::vector<std::pair<Rigidbody*, std::vector<Collider*>>> partsOf;
    for (Rigidbody* rb : bodies_)
        if (!rb->gameObject().isDestroying()) partsOf.emplace_back(rb, std::vector<Collider*>());
    std::vector<std::pair<Collider*, Rigidbody*>> triggers;
    std::vector<Collider*> statics;
    for (Collider* c : colliders_) {
        if (c->gameObject().isDestroying()) continue;
        Rigidbody* rb = nearestRigidbody(*c);
        if (c->isTrigger()) triggers.emplace_back(c, rb);
        else if (rb)
            std::find_if(partsOf.begin(), partsOf.end(), [&](auto& p) { return p.first == rb; })->second.push_back(c);
        else statics.push_back(c);
    }

    // Drop units that no longer match, refresh the parts of the others.
    std::vector<std::uint64_t> doomed;
    for (Unit& unit : units_) {
        switch (unit.kind) {
        case UnitKind::Rigid: {
            auto it = std::find_if(partsOf.begin(), partsOf.end(), [&](auto& p) { return p.first == unit.rigidbody; });
            if (it == partsOf.end()) doomed.push_back(unit.id);
            else unit.parts = it->second;
            break;
        }
        case UnitKind::Static:
            if (std::find(statics.begin(), statics.end(), unit.collider) == statics.end()) doomed.push_back(unit.id);
            break;
        case UnitKind::Trigger:
            if (std::find(triggers.begin(), triggers.end(), std::make_pair(unit.collider, unit.rigidbody)) ==
                triggers.end())
                doomed.push_back(unit.id);
            break;
        }
    }
    for (std::uint64_t id : doomed) destroyUnit(id);

    // New bodies in the order they were enabled: never by address, so a run repeats anywhere.
    for (auto& [rb, parts] : partsOf)
        if (!rigidUnits_.count(rb)) createUnit(UnitKind::Rigid, rb, nullptr, parts);
    for (Collider* c : statics)
        if (!colliderUnits_.count(c)) createUnit(UnitKind::Static, nullptr, c, {});
    for (auto& [c, rb] : triggers)
        if (!colliderUnits_.count(c)) createUnit(UnitKind::Trigger, rb, c, {});

    // Bodies are few: read their parts again, the hierarchy below them may be another now.
    for (Unit& unit : units_) {
        if (unit.kind == UnitKind::Rigid) {
            readSources(unit);
            unit.fresh = true;
        } else if (unit.sources.empty()) {
            readSources(unit);
        }
        if (unit.fresh) queue(unit.id);
    }
    watchAll();
    structureDirty_ = false;
}

void PhysicsSystem::syncSettings(Unit& unit) {
    Rigidbody& rb = *unit.rigidbody;
    if (rb.isKinematic != unit.kinematic) {
        unit.kinematic = rb.isKinematic;
        world_.setBodyType(unit.handle, rb.isKinematic ? physics::BodyType::Kinematic : physics::BodyType::Dynamic);
        queue(unit.id);  // a mesh part's shape depends on it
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

void PhysicsSystem::syncUnit(Unit& unit) {
    if (shapeInputsChanged(unit)) {
        physics::ShapeDesc shape = shapeFor(unit);
        if (!sameShape(shape, unit.shape)) {
            world_.setShape(unit.handle, shape);
            unit.shape = std::move(shape);
        }
    }

    const GameObject& owner = objectOf(unit);
    unit.fresh = false;
    const Transform& t = owner.transform();
    const Vec3 position = t.position();
    const Quat rotation = t.rotation();
    if (near(position, unit.lastPosition)) {
        if (near(rotation, unit.lastRotation)) return;
        // Spinning pick-ups: a turned ball collides as before, and setting a pose costs a bounds update.
        if (unit.kind != UnitKind::Rigid && turnsFreely(unit.shape)) return;
    }
    // Moved from outside the physics: kinematic bodies sweep there, everything else jumps.
    if (unit.kind == UnitKind::Rigid && unit.kinematic) world_.moveKinematic(unit.handle, position, rotation);
    else world_.setPose(unit.handle, position, rotation);
    unit.lastPosition = position;
    unit.lastRotation = rotation;
}

PhysicsSystem::Unit* PhysicsSystem::rigidUnit(const Rigidbody* rb) {
    auto it = rigidUnits_.find(rb);
    return it == rigidUnits_.end() ? nullptr : findUnit(it->second);
}

void PhysicsSystem::sync() {
    if (structureDirty_) syncStructure();
    for (Rigidbody* rb : bodies_)
        if (Unit* unit = rigidUnit(rb)) syncSettings(*unit);
    // Syncing reads (and so re-arms) every transform that told of a change.
    for (std::size_t i = 0; i < queued_.size(); ++i) {
        Unit* unit = findUnit(queued_[i]);
        if (!unit) continue;
        unit->queued = false;
        syncUnit(*unit);
    }
    queued_.clear();
}

void PhysicsSystem::writeBack() {
    // Sleeping bodies stay where they are: only those awake in the step are read.
    for (physics::PhysicsHandle handle : world_.movedBodies()) {
        Unit* found = unitFor(world_.userId(handle), handle);
        if (!found || found->kind != UnitKind::Rigid || found->kinematic) continue;
        Unit& unit = *found;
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
    for (Unit& unit : units_) {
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
        Collider* colliderA = colliderFor(*ua, childA);
        Collider* colliderB = colliderFor(*ub, childB);
        if (!colliderA || !colliderB) continue;
        const Hook kind = e.trigger ? kTriggerHooks : kCollisionHooks;
        if (!listens(*colliderA, ua->rigidbody, kind) && !listens(*colliderB, ub->rigidbody, kind)) continue;
        Ref<Collider> ca(colliderA);
        Ref<Collider> cb(colliderB);
        Ref<Rigidbody> ra(ua->rigidbody);
        Ref<Rigidbody> rbB(ub->rigidbody);

        if (e.trigger) {
            auto call = [&](Collider& self, Rigidbody* body, Collider& other) {
                deliver(self, body, hookTargets_, kTriggerHooks, [&](Component& c) {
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
            deliver(self, body, hookTargets_, kCollisionHooks, [&](Component& comp) {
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
    const Unit* unit = findUnit(hit->userId);
    if (!unit || unit->handle != hit->handle) return std::nullopt;
    RaycastHit out;
    out.point = hit->point;
    out.normal = hit->normal;
    out.distance = hit->distance;
    out.collider = colliderFor(*unit, -1);
    out.rigidbody = unit->kind == UnitKind::Rigid ? unit->rigidbody : nullptr;
    return out;
}

}  // namespace revline
