#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace revline {

namespace {

// The tolerance is absolute up to 1 and relative above it: at 0.5 values may differ by 0.00001, at
// 1000 by 0.01.
bool near(float a, float b) { return std::abs(a - b) <= 1e-5f * std::max(1.0f, std::max(std::abs(a), std::abs(b))); }
bool near(const Vec3& a, const Vec3& b) { return near(a.x, b.x) && near(a.y, b.y) && near(a.z, b.z); }
// The dot product of two unit quaternions is the cosine of half the angle between them, so turns
// below about 0.16 degrees count as equal. The absolute value is needed because q and -q are the
// same rotation.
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

// Calls `hook` on the enabled components of the collider's object and of the body's object, in
// component order. Stops for an object the moment it is destroyed or deactivated.
// Only components whose class has one of the `kind` hooks are called: the rest would do nothing.
template <class Call>
void deliver(Collider& self, Rigidbody* selfBody, std::vector<Ref<Component>>& components, Hook kind, Call&& hook) {
    // The body's object is a second target only when it differs from the collider's, otherwise its
    // components would be called twice for one event.
    GameObject* targets[2] = {&self.gameObject(), nullptr};
    if (selfBody && &selfBody->gameObject() != &self.gameObject()) targets[1] = &selfBody->gameObject();
    for (GameObject* target : targets) {
        if (!target) continue;
        Ref<GameObject> object(target);
        // The list is filled before any hook runs, because a hook may add or remove components and
        // upset a loop over the object's own list. References are checked again before each call
        // for the same reason.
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

// Components that became active before this system existed are picked up here. The add calls
// ignore duplicates and build nothing yet; the first sync does that.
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
    for (Watched& w : watched_)
        if (w.transform) w.transform->removeWatcher(this);
    // The components outlive the system: they must not think it still knows them.
    for (Unit& unit : units_) {
        if (unit.collider) unit.collider->physics_ = {};
        for (Collider* c : unit.parts) c->physics_ = {};
    }
    for (Collider* c : pendingColliders_) c->physics_ = {};
    for (Rigidbody* rb : bodies_)
        if (rb) {
            rb->handle_ = {};
            rb->physics_ = {};
        }
}

void installPhysics(Engine& engine) {
    // Calling this again is harmless: an engine that already has the system keeps it.
    if (!engine.system<PhysicsSystem>()) engine.addSystem(std::make_unique<PhysicsSystem>(engine));
}

// ---- registration ----------------------------------------------------------------------------
// Components are placed in units at the next sync: a new or changed one waits in a pending list,
// each knows its own place in it, and only those are looked at.

void PhysicsSystem::pend(Collider& c) {
    if (c.physics_.pending != PhysicsEntry::kNone) return;
    c.physics_.pending = std::uint32_t(pendingColliders_.size());
    pendingColliders_.push_back(&c);
}

void PhysicsSystem::pend(Rigidbody& rb) {
    if (rb.physics_.pending != PhysicsEntry::kNone) return;
    rb.physics_.pending = std::uint32_t(pendingBodies_.size());
    pendingBodies_.push_back(&rb);
}

// Swap-and-pop removal from a pending list whose members know their index.
template <class T>
void PhysicsSystem::dropPending(std::vector<T*>& list, T& item) {
    const std::uint32_t at = item.physics_.pending;
    if (at == PhysicsEntry::kNone) return;
    list[at] = list.back();
    list[at]->physics_.pending = at;
    list.pop_back();
    item.physics_.pending = PhysicsEntry::kNone;
}

void PhysicsSystem::unpend(Collider& c) { dropPending(pendingColliders_, c); }
void PhysicsSystem::unpend(Rigidbody& rb) { dropPending(pendingBodies_, rb); }

void PhysicsSystem::addCollider(Collider& c) {
    if (c.physics_.order) return;
    c.physics_.order = nextOrder_++;
    pend(c);
}

void PhysicsSystem::removeCollider(Collider& c) {
    if (!c.physics_.order) return;
    unpend(c);
    detach(c);
    c.physics_ = {};
}

void PhysicsSystem::addRigidbody(Rigidbody& rb) {
    if (rb.physics_.order) return;
    rb.physics_.order = nextOrder_++;
    rb.physics_.listed = std::uint32_t(bodies_.size());
    bodies_.push_back(&rb);
    pend(rb);
    pendSubtree(rb.gameObject());  // colliders below it may be its parts now
}

void PhysicsSystem::removeRigidbody(Rigidbody& rb) {
    if (!rb.physics_.order) return;
    unpend(rb);
    bodies_[rb.physics_.listed] = nullptr;
    ++bodyGaps_;
    if (Unit* unit = rigidUnit(rb)) destroyUnit(unit->id);
    rb.handle_ = {};
    rb.physics_ = {};
}

void PhysicsSystem::rigidbodyChanged(Rigidbody& rb) {
    if (Unit* unit = rigidUnit(rb)) queueSettings(*unit);  // a body still to be made reads them then
}

void PhysicsSystem::queueSettings(Unit& unit) {
    if (unit.settingsQueued) return;
    unit.settingsQueued = true;
    settingsQueued_.push_back(unit.id);
}

void PhysicsSystem::colliderChanged(Collider& c) {
    if (!c.physics_.order || c.physics_.pending != PhysicsEntry::kNone) return;  // placed afresh anyway
    Unit* unit = findUnit(c.physics_.unit);
    if (!unit || c.isTrigger() != (unit->kind == UnitKind::Trigger)) pend(c);
    else queue(unit->id);
}

void PhysicsSystem::pendSubtree(GameObject& root) {
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (const auto& c : o->components()) {
            if (c->is<Collider>() && static_cast<Collider&>(*c).physics_.order) pend(static_cast<Collider&>(*c));
            if (c->is<Rigidbody>() && static_cast<Rigidbody&>(*c).physics_.order) pend(static_cast<Rigidbody&>(*c));
        }
        for (const auto& child : o->children()) stack.push_back(child.get());
    }
}

// Every collider placed in a unit (a rigid body's parts and riders with it) is placed again.
void PhysicsSystem::pendPlaced(const Unit& unit) {
    if (unit.collider) pend(*unit.collider);
    for (Collider* c : unit.parts) pend(*c);
    for (std::uint64_t id : unit.riders)
        if (const Unit* rider = findUnit(id)) pend(*rider->collider);
}

void PhysicsSystem::objectDestroyed(GameObject& object) {
    // Gone from the next step, though removed only at the end of the frame: the sync sees their
    // objects are being destroyed. A burst of sparks going is nothing to the physics.
    pendSubtree(object);
}

// Takes a collider out of its unit: its own unit goes at once, a body's part leaves the body.
void PhysicsSystem::detach(Collider& c) {
    Unit* unit = findUnit(c.physics_.unit);
    c.physics_.unit = 0;
    if (!unit) return;
    if (unit->kind != UnitKind::Rigid) {
        destroyUnit(unit->id);
        return;
    }
    std::erase(unit->parts, &c);
    markReread(*unit);
}

void PhysicsSystem::markReread(Unit& unit) {
    if (unit.reread) return;
    unit.reread = true;
    rereads_.push_back(unit.id);
}

void PhysicsSystem::doom(Unit& unit) {
    if (unit.doomed) return;
    unit.doomed = true;
    doomed_.push_back(unit.id);
}

Rigidbody* PhysicsSystem::nearestRigidbody(const Collider& c) const {
    for (const GameObject* o = &c.gameObject(); o; o = o->parent()) {
        if (o->isDestroying()) continue;
        for (const auto& component : o->components())
            if (component->is<Rigidbody>() && static_cast<const Rigidbody&>(*component).physics_.order)
                return static_cast<Rigidbody*>(component.get());
    }
    return nullptr;
}

Rigidbody* PhysicsSystem::rigidbodyOf(const Collider& c) const { return nearestRigidbody(c); }

physics::PhysicsHandle PhysicsSystem::bodyFor(Rigidbody& rb) {
    if (!rb.physics_.order) return {};
    if (!world_.alive(rb.handle_)) syncStructure();
    return rb.handle_;
}

Collider* PhysicsSystem::colliderOf(physics::PhysicsHandle handle) const {
    if (!world_.alive(handle)) return nullptr;
    const Unit* unit = findUnit(world_.userId(handle));
    // The world hands back the unit id it was given at creation; comparing handles as well makes
    // sure that the unit still stands for this very object.
    if (!unit || unit->handle != handle) return nullptr;
    return colliderFor(*unit, -1);
}

// ---- units -----------------------------------------------------------------------------------

GameObject& PhysicsSystem::objectOf(const Unit& unit) const {
    // A trigger follows its own collider's object even when it is carried by a rigidbody.
    return unit.kind == UnitKind::Rigid ? unit.rigidbody->gameObject() : unit.collider->gameObject();
}

// The collider whose friction and restitution the unit's world object has.
const Collider* PhysicsSystem::materialOf(const Unit& unit) const {
    if (unit.kind != UnitKind::Rigid) return unit.collider;
    return unit.parts.empty() ? nullptr : unit.parts.front();
}

PhysicsSystem::Unit* PhysicsSystem::findUnit(std::uint64_t id) {
    const auto slot = std::size_t(id & 0xffffffffu);
    if (slot >= units_.size() || units_[slot].id != id || !units_[slot].live) return nullptr;
    return &units_[slot];
}

const PhysicsSystem::Unit* PhysicsSystem::findUnit(std::uint64_t id) const {
    return const_cast<PhysicsSystem*>(this)->findUnit(id);
}

PhysicsSystem::Unit* PhysicsSystem::rigidUnit(const Rigidbody& rb) {
    Unit* unit = findUnit(rb.physics_.unit);
    return unit && unit->kind == UnitKind::Rigid ? unit : nullptr;
}

std::uint64_t PhysicsSystem::serialOf(std::uint64_t id) const {
    const Unit* unit = findUnit(id);
    return unit ? unit->serial : 0;
}

void PhysicsSystem::sortBySerial(std::vector<std::uint64_t>& ids) const {
    // Units are mostly listed in the order they were made already (a scene's load makes 100k at
    // once): one look at each is then all it costs.
    const auto bySerial = [&](std::uint64_t a, std::uint64_t b) { return serialOf(a) < serialOf(b); };
    if (std::is_sorted(ids.begin(), ids.end(), bySerial)) return;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> keyed;
    keyed.reserve(ids.size());
    for (std::uint64_t id : ids) keyed.emplace_back(serialOf(id), id);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = keyed[i].second;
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

// A unit in a slot of its own with its shape and pose read, not yet in the world.
PhysicsSystem::Unit& PhysicsSystem::newUnit(UnitKind kind, Rigidbody* rb, Collider* c, std::vector<Collider*> parts) {
    std::uint32_t slot;
    if (!freeUnits_.empty()) {
        slot = freeUnits_.back();
        freeUnits_.pop_back();
    } else {
        slot = std::uint32_t(units_.size());
        units_.emplace_back();
        units_.back().id = std::uint64_t(slot);  // generation 0: no unit yet
    }
    Unit& unit = units_[slot];
    const std::uint64_t id = ((unit.id >> 32) + 1) << 32 | slot;
    unit = Unit{};
    unit.id = id;
    unit.serial = nextSerial_++;
    unit.live = true;
    unit.kind = kind;
    unit.rigidbody = rb;
    unit.collider = c;
    unit.parts = std::move(parts);
    unit.shape = shapeFor(unit);
    const Transform& t = objectOf(unit).transform();
    unit.lastPosition = t.position();
    unit.lastRotation = t.rotation();
    if (const Collider* material = materialOf(unit)) {
        unit.friction = material->friction();
        unit.restitution = material->restitution();
    }
    if (kind == UnitKind::Rigid) {
        unit.kinematic = rb->isKinematic();
        unit.mass = rb->mass();
        unit.drag = rb->drag();
        unit.angularDrag = rb->angularDrag();
        unit.useGravity = rb->useGravity();
        queueSettings(unit);  // velocities given before the body was made
    }
    return unit;
}

physics::BodyDesc PhysicsSystem::bodyDesc(const Unit& unit) const {
    physics::BodyDesc desc;
    desc.shape = unit.shape;
    desc.position = unit.lastPosition;
    desc.rotation = unit.lastRotation;
    desc.userId = unit.id;
    desc.friction = unit.friction;
    desc.restitution = unit.restitution;
    if (unit.kind == UnitKind::Rigid) {
        desc.type = unit.kinematic ? physics::BodyType::Kinematic : physics::BodyType::Dynamic;
        desc.mass = unit.mass;
        desc.drag = unit.drag;
        desc.angularDrag = unit.angularDrag;
        desc.useGravity = unit.useGravity;
    } else {
        desc.type = physics::BodyType::Static;
    }
    return desc;
}

// The unit's components learn of the world object made for it.
void PhysicsSystem::placed(Unit& unit, physics::PhysicsHandle handle) {
    unit.handle = handle;
    if (unit.kind == UnitKind::Rigid) {
        unit.rigidbody->handle_ = handle;
        unit.rigidbody->physics_.unit = unit.id;
        for (Collider* part : unit.parts) part->physics_.unit = unit.id;
        return;
    }
    unit.collider->physics_.unit = unit.id;
    if (unit.kind == UnitKind::Trigger && unit.rigidbody)
        if (Unit* body = rigidUnit(*unit.rigidbody)) body->riders.push_back(unit.id);
}

std::uint64_t PhysicsSystem::createUnit(UnitKind kind, Rigidbody* rb, Collider* c, std::vector<Collider*> parts) {
    Unit& unit = newUnit(kind, rb, c, std::move(parts));
    if (kind != UnitKind::Trigger) {
        placed(unit, world_.createBody(bodyDesc(unit)));
        return unit.id;
    }
    physics::TriggerDesc desc;
    desc.shape = unit.shape;
    desc.position = unit.lastPosition;
    desc.rotation = unit.lastRotation;
    desc.detectStatic = rb != nullptr;
    desc.userId = unit.id;
    placed(unit, world_.createTrigger(desc));
    return unit.id;
}

// Static colliders in one go: a map's props, thousands of them at a load.
void PhysicsSystem::createStatics(const std::vector<Collider*>& colliders, std::vector<std::uint64_t>& made) {
    std::vector<physics::BodyDesc> descs;
    descs.reserve(colliders.size());
    const std::size_t first = made.size();
    for (Collider* c : colliders) {
        Unit& unit = newUnit(UnitKind::Static, nullptr, c, {});
        descs.push_back(bodyDesc(unit));
        made.push_back(unit.id);
    }
    const std::vector<physics::PhysicsHandle> handles = world_.createBodies(descs);
    for (std::size_t i = 0; i < handles.size(); ++i) placed(*findUnit(made[first + i]), handles[i]);
}

void PhysicsSystem::destroyUnit(std::uint64_t id) {
    Unit* unit = findUnit(id);
    if (!unit) return;
    world_.destroy(unit->handle);
    unwatch(*unit);
    std::vector<std::uint64_t> riders;
    if (unit->kind == UnitKind::Rigid) {
        Rigidbody& rb = *unit->rigidbody;
        if (rb.handle_ == unit->handle) rb.handle_ = {};
        if (rb.physics_.unit == id) rb.physics_.unit = 0;
        for (Collider* part : unit->parts)
            if (part->physics_.unit == id) {
                part->physics_.unit = 0;
                pend(*part);
            }
        riders = std::move(unit->riders);
    } else {
        if (unit->collider->physics_.unit == id) unit->collider->physics_.unit = 0;
        if (unit->kind == UnitKind::Trigger && unit->rigidbody)
            if (Unit* body = rigidUnit(*unit->rigidbody)) std::erase(body->riders, id);
    }
    const std::uint64_t generation = id >> 32;
    *unit = Unit{};
    unit->id = generation << 32 | (id & 0xffffffffu);  // the slot keeps its generation, no unit has it
    freeUnits_.push_back(std::uint32_t(id & 0xffffffffu));
    // Triggers riding on a body go with it; what they are on now is found at the next sync.
    for (std::uint64_t rider : riders) {
        Unit* r = findUnit(rider);
        if (!r || r->doomed) continue;
        pend(*r->collider);
        destroyUnit(rider);
    }
}

PhysicsSystem::Unit* PhysicsSystem::unitFor(std::uint64_t id, physics::PhysicsHandle handle) {
    Unit* unit = findUnit(id);
    // Contact events can outlive their units. A rebuilt unit has a new id and a new handle, so an
    // old event finds nothing here instead of the wrong unit.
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
    // The flag keeps a unit in the queue once, however many of its transforms report a change.
    if (!unit || unit->queued) return;
    unit->queued = true;
    queued_.push_back(id);
}

void PhysicsSystem::transformChanged(Transform& t, TransformChange change, std::uint32_t key) {
    if (key >= watched_.size() || watched_[key].transform != &t) return;
    if (change == TransformChange::Gone) {
        watchKeys_.erase(&t);
        watched_[key].transform = nullptr;
        return;
    }
    for (std::uint64_t id : watched_[key].units) {
        Unit* unit = findUnit(id);
        if (!unit) continue;
        // Another parent may put colliders with another body.
        if (change == TransformChange::Parent) pendPlaced(*unit);
        // A spinning pick-up: a lone ball turned on its object collides as before.
        if (change == TransformChange::Turn && unit->kind != UnitKind::Rigid && turnsFreely(unit->shape)) continue;
        queue(id);
    }
}

void PhysicsSystem::watch(Unit& unit, Transform& t) {
    auto [it, added] = watchKeys_.try_emplace(&t, 0);
    if (added) {
        if (freeWatches_.empty()) {
            it->second = std::uint32_t(watched_.size());
            watched_.emplace_back();
        } else {
            it->second = freeWatches_.back();
            freeWatches_.pop_back();
        }
        watched_[it->second].transform = &t;
        t.addWatcher(this, it->second);
    }
    const std::uint32_t key = it->second;
    auto& units = watched_[key].units;
    if (std::find(units.begin(), units.end(), unit.id) != units.end()) return;
    // In the order the units were made, so a change reaches them in that order.
    auto at = std::find_if(units.begin(), units.end(), [&](std::uint64_t id) { return serialOf(id) > unit.serial; });
    units.insert(at, unit.id);
    unit.watches.push_back(key);
}

void PhysicsSystem::unwatch(Unit& unit) {
    for (std::uint32_t key : unit.watches) {
        Watched& w = watched_[key];
        std::erase(w.units, unit.id);
        if (!w.units.empty()) continue;
        if (w.transform) {
            w.transform->removeWatcher(this);
            watchKeys_.erase(w.transform);
        }
        w.transform = nullptr;
        freeWatches_.push_back(key);
    }
    unit.watches.clear();
}

void PhysicsSystem::rewatch(Unit& unit) {
    unwatch(unit);
    watch(unit, objectOf(unit).transform());
    for (const Source& s : unit.sources) watch(unit, s.collider->transform());
}

// Records the inputs the unit's shape depends on, for shapeInputsChanged to compare with later.
// parts must be up to date first, since there is one source per part.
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
    std::vector<Rigidbody*> newBodies;
    std::vector<std::pair<Collider*, Rigidbody*>> newParts, newTriggers;
    std::vector<Collider*> newStatics;
    // Destroying a unit can leave more to place (a body's parts): go round until none is left.
    while (!pendingBodies_.empty() || !pendingColliders_.empty() || !doomed_.empty()) {
        for (Rigidbody* rb : std::exchange(pendingBodies_, {})) {
            rb->physics_.pending = PhysicsEntry::kNone;
            Unit* unit = rigidUnit(*rb);
            if (rb->gameObject().isDestroying()) {
                if (unit) {
                    doom(*unit);
                    for (std::uint64_t rider : unit->riders)
                        if (Unit* r = findUnit(rider)) doom(*r);
                }
            } else if (!unit) {
                newBodies.push_back(rb);
            }
        }
        for (Collider* c : std::exchange(pendingColliders_, {})) {
            c->physics_.pending = PhysicsEntry::kNone;
            const bool going = c->gameObject().isDestroying();
            Rigidbody* rb = going ? nullptr : nearestRigidbody(*c);
            Unit* unit = findUnit(c->physics_.unit);
            if (unit && !unit->doomed && !going) {
                // Still where it belongs: a body's part is read again, the rest stays as it is.
                const bool fits = c->isTrigger() ? unit->kind == UnitKind::Trigger && unit->rigidbody == rb
                                                 : (rb ? unit->kind == UnitKind::Rigid && unit->rigidbody == rb
                                                       : unit->kind == UnitKind::Static);
                if (fits) {
                    if (unit->kind == UnitKind::Rigid) markReread(*unit);
                    continue;
                }
            }
            if (unit) {
                if (unit->kind == UnitKind::Rigid) {
                    std::erase(unit->parts, c);
                    markReread(*unit);
                } else {
                    doom(*unit);
                }
                c->physics_.unit = 0;
            }
            if (going) continue;
            if (c->isTrigger()) newTriggers.emplace_back(c, rb);
            else if (rb) newParts.emplace_back(c, rb);
            else newStatics.push_back(c);
        }
        // Units that no longer match go first, in the order they were made.
        std::vector<std::uint64_t> doomed = std::exchange(doomed_, {});
        sortBySerial(doomed);
        for (std::uint64_t id : doomed) destroyUnit(id);
    }

    // New units in the order their components were enabled: never by address, so a run repeats
    // anywhere. Bodies (with their parts), then static colliders, then triggers.
    auto byOrder = [](auto* a, auto* b) { return a->physics_.order < b->physics_.order; };
    auto pairsByOrder = [](auto& a, auto& b) { return a.first->physics_.order < b.first->physics_.order; };
    std::sort(newBodies.begin(), newBodies.end(), byOrder);
    std::sort(newParts.begin(), newParts.end(), pairsByOrder);
    std::sort(newStatics.begin(), newStatics.end(), byOrder);
    std::sort(newTriggers.begin(), newTriggers.end(), pairsByOrder);
    std::vector<std::uint64_t> fresh;
    for (Rigidbody* rb : newBodies) {
        std::vector<Collider*> parts;
        for (auto& [c, owner] : newParts)
            if (owner == rb) parts.push_back(c);
        fresh.push_back(createUnit(UnitKind::Rigid, rb, nullptr, std::move(parts)));
    }
    for (auto& [c, rb] : newParts) {
        Unit* unit = rigidUnit(*rb);
        if (!unit) {
            pend(*c);  // its body is not built: try again at the next sync
            continue;
        }
        if (c->physics_.unit == unit->id) continue;  // made with its body just now
        auto at = std::upper_bound(unit->parts.begin(), unit->parts.end(), c, byOrder);
        unit->parts.insert(at, c);
        c->physics_.unit = unit->id;
        markReread(*unit);
    }
    createStatics(newStatics, fresh);
    for (auto& [c, rb] : newTriggers) fresh.push_back(createUnit(UnitKind::Trigger, rb, c, {}));

    // Bodies whose parts changed read them again; new units are looked at in full at the next sync.
    for (std::uint64_t id : std::exchange(rereads_, {}))
        if (Unit* unit = findUnit(id)) {
            unit->reread = false;
            fresh.push_back(id);
        }
    sortBySerial(fresh);
    fresh.erase(std::unique(fresh.begin(), fresh.end()), fresh.end());
    for (std::uint64_t id : fresh) {
        Unit* unit = findUnit(id);
        if (!unit) continue;
        if (unit->kind == UnitKind::Rigid || unit->sources.empty()) readSources(*unit);
        unit->fresh = true;
        rewatch(*unit);
        queue(id);
    }
    if (bodyGaps_) {
        std::erase(bodies_, nullptr);
        for (std::size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->physics_.listed = std::uint32_t(i);
        bodyGaps_ = 0;
    }
}

void PhysicsSystem::syncSettings(Unit& unit) {
    Rigidbody& rb = *unit.rigidbody;
    if (rb.isKinematic() != unit.kinematic) {
        unit.kinematic = rb.isKinematic();
        world_.setBodyType(unit.handle, unit.kinematic ? physics::BodyType::Kinematic : physics::BodyType::Dynamic);
        queue(unit.id);  // a mesh part's shape depends on it
    }
    if (rb.mass() != unit.mass) world_.setMass(unit.handle, unit.mass = rb.mass());
    if (rb.drag() != unit.drag) world_.setDrag(unit.handle, unit.drag = rb.drag());
    if (rb.angularDrag() != unit.angularDrag) world_.setAngularDrag(unit.handle, unit.angularDrag = rb.angularDrag());
    if (rb.useGravity() != unit.useGravity) world_.setUseGravity(unit.handle, unit.useGravity = rb.useGravity());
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
    if (const Collider* material = materialOf(unit); material && unit.kind != UnitKind::Trigger) {
        if (material->friction() != unit.friction)
            world_.setFriction(unit.handle, unit.friction = material->friction());
        if (material->restitution() != unit.restitution)
            world_.setRestitution(unit.handle, unit.restitution = material->restitution());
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

void PhysicsSystem::sync() {
    if (!pendingBodies_.empty() || !pendingColliders_.empty() || !doomed_.empty() || !rereads_.empty() || bodyGaps_)
        syncStructure();
    // Bodies whose settings changed, in the order they were made.
    sortBySerial(settingsQueued_);
    for (std::uint64_t id : std::exchange(settingsQueued_, {}))
        if (Unit* unit = findUnit(id)) {
            unit->settingsQueued = false;
            syncSettings(*unit);
        }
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
    // The order matters: the world has to see this step's scene changes before it moves, and hooks
    // run last so that they find transforms already at their new poses.
    sync();
    world_.step(dt);
    writeBack();
    deliverEvents();
}

void PhysicsSystem::objectTeleported(GameObject& object) {
    // The units of the object and of those below it, in the order they were made.
    std::vector<std::uint64_t> moved;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (auto it = watchKeys_.find(&o->transform()); it != watchKeys_.end())
            for (std::uint64_t id : watched_[it->second].units)
                if (const Unit* unit = findUnit(id); unit && &objectOf(*unit) == o) moved.push_back(id);
        for (const auto& child : o->children()) stack.push_back(child.get());
    }
    sortBySerial(moved);
    for (std::uint64_t id : moved) {
        Unit& unit = *findUnit(id);
        GameObject& o = objectOf(unit);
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

// The units and colliders an event is between, if both are still there and someone on either side
// has a hook for it.
bool PhysicsSystem::resolve(const physics::ContactEvent& e, Between& out) {
    out.a = unitFor(e.userA, e.a);
    out.b = unitFor(e.userB, e.b);
    if (!out.a || !out.b) return false;
    if (out.a->rigidbody && out.a->rigidbody == out.b->rigidbody) return false;  // a body's own trigger
    out.colliderA = colliderFor(*out.a, e.points.empty() ? -1 : e.points.front().childA);
    out.colliderB = colliderFor(*out.b, e.points.empty() ? -1 : e.points.front().childB);
    if (!out.colliderA || !out.colliderB) return false;
    const Hook kind = e.trigger ? kTriggerHooks : kCollisionHooks;
    return listens(*out.colliderA, out.a->rigidbody, kind) || listens(*out.colliderB, out.b->rigidbody, kind);
}

void PhysicsSystem::deliverEvents() {
    const auto& events = world_.contactEvents();
    // Who hears which events changes only with the events or the components: a scene at rest,
    // thousands of things touching and none listening, costs nothing here step after step.
    const std::uint64_t components = engine_.registry().version<Component>();
    if (world_.contactEventsVersion() != heardEvents_ || components != heardComponents_) {
        heard_.clear();
        Between between;
        for (std::size_t i = 0; i < events.size(); ++i)
            if (resolve(events[i], between)) heard_.push_back(i);
        heardEvents_ = world_.contactEventsVersion();
        heardComponents_ = components;
    }
    for (std::size_t i : heard_) {
        const physics::ContactEvent& e = events[i];
        Between between;
        if (!resolve(e, between)) continue;
        Unit* ua = between.a;
        Unit* ub = between.b;
        Ref<Collider> ca(between.colliderA);
        Ref<Collider> cb(between.colliderB);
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
    // Asks the world as it stands, without a sync first: a transform moved since the last one is
    // still hit at its old place, unless objectTeleported has passed the move on.
    const auto hit = world_.raycast(origin, direction, maxDistance, options);
    if (!hit) return std::nullopt;
    const Unit* unit = findUnit(hit->userId);
    // A hit whose unit is gone or has another handle is reported as no hit.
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
