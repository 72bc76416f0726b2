/*
 * Wraps a Bullet dynamics world behind generation-checked handles, and turns its contact manifolds
 * into Begin, Stay and End events per pair. Bodies and triggers live in reusable slots; the slot
 * index is stored on the Bullet object, which is how contacts and ray hits find their way back. A
 * step applies drag, runs the hooks around Bullet's own step, lists the bodies that moved and
 * compares the touching pairs with those of the step before. The counters of moving and unfixed
 * things and the settled flag let a step or a wake-up return early, so creating, destroying and
 * retyping must keep them right. Changes that need a body out of the world wake its neighbours
 * first, while its bounds still exist.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/ExactRaycast.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace revline::physics {

using namespace detail;

namespace {

// Solid contacts closer than this count as touching; resting bodies hover around zero.
constexpr float kTouchSlop = 0.005f;

// A body slower than this for two seconds (Bullet's deactivation time) falls asleep. Settled
// things jitter at about 2 mm/s and 6 mrad/s; Bullet's own 0.8 m/s would stop a rolling ball dead.
constexpr float kSleepSpeed = 0.01f;  // m/s
constexpr float kSleepTurn = 0.02f;  // rad/s

// Puts the first index in the high half, so sorting by key orders pairs by a, then by b. For a = 1
// and b = 2 the key is 0x0000000100000002. The slot generation is not part of it.
std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) { return (std::uint64_t(a) << 32) | b; }

// Triggers are stored with type Static, so they have to be tested for separately. They count as
// movers because a step has to run for them to notice anything.
bool moves(const Slot& s) { return s.used && (s.trigger || s.type != BodyType::Static); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Impl

PhysicsWorldImpl::PhysicsWorldImpl() {
    // Bullet fills a ghost object's own list of overlapping pairs through this callback; it has to
    // be set before any trigger enters the world.
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Only moving things need their bounds refreshed each step; poses set by hand refresh theirs.
    world.setForceUpdateAllAabbs(false);
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    // Walks a copy, so that a detach() that takes hooks out of the list does not upset the loop.
    for (StepHook* hook : std::vector<StepHook*>(hooks)) hook->detach();
    hooks.clear();
    // The Bullet world keeps raw pointers to the bodies and ghosts that the slots own, so they are
    // taken out before the members are torn down.
    for (Slot& slot : slots)
        if (slot.used) removeFromWorld(slot);
}

// A handle is good only while its slot is in use and the generations match. destroy() raises the
// generation, so a handle kept from before does not reach whatever took the slot next.
Slot* PhysicsWorldImpl::find(PhysicsHandle h) {
    if (h.index >= slots.size()) return nullptr;
    Slot& s = slots[h.index];
    return s.used && s.generation == h.generation ? &s : nullptr;
}

const Slot* PhysicsWorldImpl::find(PhysicsHandle h) const { return const_cast<PhysicsWorldImpl*>(this)->find(h); }

// Gives null for a trigger as well as for a stale handle, since a trigger has a ghost and no body.
btRigidBody* PhysicsWorldImpl::rigidBody(PhysicsHandle h) {
    Slot* s = find(h);
    return s ? s->body.get() : nullptr;
}

// Indices of the dynamic bodies in ascending order, cached until something enters or leaves the
// world. Ask again after any call that may add or remove objects, because the same vector is
// refilled.
const std::vector<std::uint32_t>& PhysicsWorldImpl::dynamicSlots() {
    if (dynamicStale) {
        dynamic.clear();
        for (std::uint32_t i = 0; i < slots.size(); ++i)
            if (slots[i].used && slots[i].body && slots[i].type == BodyType::Dynamic) dynamic.push_back(i);
        dynamicStale = false;
    }
    return dynamic;
}

// Bullet pairs two objects when each one's mask accepts the other's group, so both sides must
// agree. A changed type or detectStatic takes effect only through a removal and a new call to
// this.
void PhysicsWorldImpl::addToWorld(Slot& slot) {
    world.objectsChanged();
    dynamicStale = true;
    if (slot.ghost) {
        // The trigger group is left out, so triggers do not notice each other.
        int mask = kDynamicGroup | kKinematicGroup;
        if (slot.detectStatic) mask |= kStaticGroup;
        world.addCollisionObject(slot.ghost.get(), kTriggerGroup, mask);
        return;
    }
    switch (slot.type) {
    case BodyType::Dynamic: world.addRigidBody(slot.body.get(), kDynamicGroup, kAllGroups); break;
    case BodyType::Kinematic:
        // The xor takes the static and kinematic bits out of the mask: neither kind can be pushed,
        // so contacts among them would be work for nothing.
        world.addRigidBody(slot.body.get(), kKinematicGroup, kAllGroups ^ kStaticGroup ^ kKinematicGroup);
        break;
    case BodyType::Static: world.addRigidBody(slot.body.get(), kStaticGroup, kAllGroups ^ kStaticGroup); break;
    }
}

void PhysicsWorldImpl::removeFromWorld(Slot& slot) {
    world.objectsChanged();
    dynamicStale = true;
    if (slot.body) world.removeRigidBody(slot.body.get());
    if (slot.ghost) world.removeCollisionObject(slot.ghost.get());
}

// Applies type, mass, shape and gravity to the Bullet body; the body must be out of the world.
void PhysicsWorldImpl::rebuildBody(Slot& slot) {
    btRigidBody& body = *slot.body;
    // Bullet does not simulate moving triangle meshes, so a dynamic body with a concave shape
    // turns kinematic. This overwrites the slot's type, and a convex shape set later does not turn
    // it back. Both types count as movers and as unfixed, so the counters stay right whether they
    // are updated before or after this.
    if (slot.type == BodyType::Dynamic && slot.shapeDesc.isConcave()) slot.type = BodyType::Kinematic;
    const bool dynamic = slot.type == BodyType::Dynamic;
    slot.shape = shapes.get(slot.shapeDesc, dynamic);
    body.setCollisionShape(slot.shape->root());

    btVector3 inertia(0, 0, 0);
    // Bullet takes mass 0 to mean immovable. That is what static and kinematic bodies need, while
    // a dynamic body given 0 gets 0.0001 instead.
    const float mass = dynamic ? std::max(slot.mass, 1e-4f) : 0.0f;
    if (dynamic) slot.shape->root()->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
    body.updateInertiaTensor();

    // Has to follow setMassProps, which sets the static flag itself when the mass is 0; a
    // kinematic body would otherwise end up marked as both.
    int flags =
        body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (slot.type == BodyType::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (slot.type == BodyType::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);

    setActivation(slot);

    if (dynamic) {
        // Without this flag Bullet gives a body the world's gravity as it is added, which would
        // undo a useGravity of false as soon as addToWorld() runs.
        body.setFlags(slot.useGravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                      : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(slot.useGravity ? world.getGravity() : btVector3(0, 0, 0));
    } else {
        // A body that was dynamic until now would otherwise keep its last velocity, and contacts
        // would go on reporting it.
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    // Bullet derives a kinematic body's velocity from the gap between this pose and the current
    // one, so closing the gap keeps a rebuild from looking like motion.
    body.setInterpolationWorldTransform(body.getWorldTransform());
}

void PhysicsWorldImpl::setActivation(Slot& slot) {
    btRigidBody& body = *slot.body;
    // Static bodies are parked as sleeping, so code that looks for sleepers has to leave them out
    // by type or flag, as asleep() and wakeAround() do.
    if (slot.type == BodyType::Static) {
        body.forceActivationState(ISLAND_SLEEPING);
        return;
    }
    body.setSleepingThresholds(kSleepSpeed, kSleepTurn);
    // The plain setter does not leave DISABLE_DEACTIVATION, so switching sleep on again needs the
    // forced one. Bodies start out awake either way, with their sleep timer back at zero.
    body.forceActivationState(sleeping ? ACTIVE_TAG : DISABLE_DEACTIVATION);
    body.setDeactivationTime(0.0f);
}

void PhysicsWorldImpl::wake(Slot& slot) {
    // The argument forces it: without it Bullet ignores the call for kinematic bodies.
    if (slot.body && slot.type != BodyType::Static) slot.body->activate(true);
}

// Wakes the sleeping bodies whose bounds touch those of the object, which may include the object
// itself. It reads the bounds Bullet holds at the moment, so call it before a removal or a move to
// reach the old neighbours, and after the bounds are refreshed to reach the new ones. An object
// outside the world has no proxy, and nothing happens.
void PhysicsWorldImpl::wakeAround(const btCollisionObject& object) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!sleeping || unfixed == 0 || !proxy) return;
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* p) override {
            auto* o = static_cast<btCollisionObject*>(p->m_clientObject);
            if (o->getActivationState() == ISLAND_SLEEPING && !o->isStaticObject()) o->activate(true);
            return true;
        }
    } waker;
    // Resting contacts sit within the collision margin of the bounds.
    const btVector3 slop(0.05f, 0.05f, 0.05f);
    broadphase.aabbTest(proxy->m_aabbMin - slop, proxy->m_aabbMax + slop, waker);
}

// The slot remembers the hook so that destroy() can detach it along with the body. With a stale
// handle the hook is still listed and runs at each full step.
void PhysicsWorldImpl::attachHook(PhysicsHandle h, StepHook* hook) {
    if (Slot* s = find(h)) s->hook = hook;
    hooks.push_back(hook);
}

void PhysicsWorldImpl::detachHook(StepHook* hook) {
    hooks.erase(std::remove(hooks.begin(), hooks.end(), hook), hooks.end());
    for (Slot& s : slots)
        if (s.hook == hook) s.hook = nullptr;
}

// For a dynamic body this is the speed it had going into the step, after drag and before the
// solver changed it. A body that hits a wall at 5 m/s therefore reports 5, not the speed left
// after the bounce.
glm::vec3 PhysicsWorldImpl::velocityForContact(const Slot& slot) const {
    if (slot.trigger || slot.type == BodyType::Static) return glm::vec3(0.0f);
    if (slot.type == BodyType::Kinematic) return toGlm(slot.body->getLinearVelocity());
    return slot.preStepVelocity;
}

// The pair lists and the events keep their entries, and the room their points took, from one step
// to the next: a scene at rest gives the same pairs every step and allocates nothing for them.
void PhysicsWorldImpl::collectContacts() {
    std::size_t found = 0;
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int count = manifold->getNumContacts();
        if (count == 0) continue;
        auto i0 = std::uint32_t(manifold->getBody0()->getUserIndex());
        auto i1 = std::uint32_t(manifold->getBody1()->getUserIndex());
        // Skips objects that belong to no slot: Bullet's default user index of -1 becomes
        // 4294967295 here and fails the range test.
        if (i0 >= slots.size() || i1 >= slots.size() || i0 == i1) continue;
        const bool trigger = slots[i0].trigger || slots[i1].trigger;
        const bool swapped = i0 > i1;

        if (found == scratch.size()) scratch.emplace_back();
        PairState& pair = scratch[found];
        pair.points.clear();
        pair.trigger = false;
        for (int c = 0; c < count; ++c) {
            const btManifoldPoint& pt = manifold->getContactPoint(c);
            // With a slop of 0.005 a solid gap of 0.004 counts as touching and one of 0.006 does
            // not. A trigger needs the surfaces to meet, with a distance of 0 or less.
            if (pt.getDistance() > (trigger ? 0.0f : kTouchSlop)) continue;
            if (trigger) {
                pair.points.clear();
                pair.trigger = true;
                break;
            }
            // Bullet's normal points from body1 toward body0; ours from b toward a.
            ContactPoint cp;
            // Say body0 is slot 7 and body1 is slot 3. Then a is 3 and b is 7, so b's surface is
            // Bullet's side A, and the normal, which runs from 3 toward 7, is turned round. The
            // child indices change sides in the same way.
            cp.position = toGlm(swapped ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB());
            cp.normal = toGlm(swapped ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB);
            cp.separation = pt.getDistance();
            cp.childA = swapped ? pt.m_index1 : pt.m_index0;
            cp.childB = swapped ? pt.m_index0 : pt.m_index1;
            pair.points.push_back(cp);
        }
        // Nothing touched, so found stays where it is and the next manifold reuses this entry.
        if (!pair.trigger && pair.points.empty()) continue;
        if (swapped) std::swap(i0, i1);
        pair.key = pairKey(i0, i1);
        pair.a = handleOf(i0);
        pair.b = handleOf(i1);
        ++found;
    }
    // Sorts just the entries filled this time; those past found are left over from busier steps
    // and only keep their memory.
    std::sort(scratch.begin(), scratch.begin() + std::ptrdiff_t(found),
              [](const PairState& x, const PairState& y) { return x.key < y.key; });
    // Compound shapes give one manifold per touching child: merge them per pair.
    std::vector<PairState>& current = merged;
    std::size_t kept = 0;
    for (std::size_t k = 0; k < found; ++k) {
        const PairState& p = scratch[k];
        // Equal keys are neighbours after the sort, so comparing with the last kept pair is
        // enough: keys 5, 5, 9 become two pairs, the first with the points of both.
        if (kept > 0 && current[kept - 1].key == p.key) {
            auto& pts = current[kept - 1].points;
            pts.insert(pts.end(), p.points.begin(), p.points.end());
            continue;
        }
        if (kept == current.size()) current.emplace_back();
        PairState& to = current[kept++];
        to.key = p.key;
        to.a = p.a;
        to.b = p.b;
        to.trigger = p.trigger;
        to.points.assign(p.points.begin(), p.points.end());
    }
    current.resize(kept);

    std::size_t emitted = 0;
    std::size_t i = 0, j = 0;
    // Walks last step's pairs and the present ones together, both sorted by key. With 3 and 5
    // before and 5 and 8 now, it emits End for 3, Stay for 5 and Begin for 8.
    while (i < pairs.size() || j < current.size()) {
        if (j == current.size() || (i < pairs.size() && pairs[i].key < current[j].key)) {
            emit(emitted, ContactPhase::End, pairs[i++]);
        } else if (i == pairs.size() || current[j].key < pairs[i].key) {
            emit(emitted, ContactPhase::Begin, current[j++]);
        } else {
            emit(emitted, ContactPhase::Stay, current[j]);
            ++i;
            ++j;
        }
    }
    // A shorter list is a change even if every entry left in it matched, and emit() cannot see
    // that.
    if (emitted != events.size()) eventsChanged = true;
    events.resize(emitted);
    // The present pairs become the ones to compare with next time, and the old list's memory goes
    // to the next merge.
    std::swap(pairs, current);
    if (eventsChanged) ++eventsVersion;  // things at rest give the same events step after step
    eventsChanged = false;
    eventsAllStay = false;
}

// Nothing moved: every pair touching after the last step stays, as it was.
void PhysicsWorldImpl::restingEvents() {
    if (eventsAllStay) return;  // the events say so already
    std::size_t emitted = 0;
    for (const PairState& p : pairs) emit(emitted, ContactPhase::Stay, p);
    if (emitted != events.size()) eventsChanged = true;
    events.resize(emitted);
    if (eventsChanged) ++eventsVersion;
    eventsChanged = false;
    eventsAllStay = true;
}

namespace {
// Exact comparison is intended: the question is whether the event would read the same, not whether
// the contact is nearly the same. Lists of different length are unequal.
bool samePoints(const std::vector<ContactPoint>& x, const std::vector<ContactPoint>& y) {
    return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](const ContactPoint& a, const ContactPoint& b) {
        return a.position == b.position && a.normal == b.normal && a.separation == b.separation &&
               a.childA == b.childA && a.childB == b.childB;
    });
}
}  // namespace

// Writes the next event over the one left at that position by the step before, and marks the
// events changed only if something differs. That is what lets eventsVersion stand still while a
// scene rests.
void PhysicsWorldImpl::emit(std::size_t& emitted, ContactPhase phase, const PairState& p) {
    const Slot& sa = slots[p.a.index];
    const Slot& sb = slots[p.b.index];
    if (emitted == events.size()) {
        events.emplace_back();
        eventsChanged = true;
    }
    ContactEvent& e = events[emitted++];
    glm::vec3 relative;
    // A pair that has parted has no meeting speed, so End takes the velocities the bodies have
    // now, after the step.
    if (phase == ContactPhase::End)
        relative = (sb.body && sb.type != BodyType::Static ? toGlm(sb.body->getLinearVelocity()) : glm::vec3(0.0f)) -
                   (sa.body && sa.type != BodyType::Static ? toGlm(sa.body->getLinearVelocity()) : glm::vec3(0.0f));
    else relative = velocityForContact(sb) - velocityForContact(sa);
    const std::vector<ContactPoint> none;
    const std::vector<ContactPoint>& points = phase == ContactPhase::End ? none : p.points;
    if (e.phase == phase && e.a == p.a && e.b == p.b && e.userA == sa.userId && e.userB == sb.userId &&
        e.trigger == p.trigger && e.relativeVelocity == relative && samePoints(e.points, points))
        return;  // as it was
    eventsChanged = true;
    e.phase = phase;
    e.a = p.a;
    e.b = p.b;
    e.userA = sa.userId;
    e.userB = sb.userId;
    e.trigger = p.trigger;
    e.points.assign(points.begin(), points.end());
    e.relativeVelocity = relative;
}

// ---------------------------------------------------------------------------------------------
// PhysicsWorld

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<PhysicsWorldImpl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

// Bullet would hand the new value to every body that follows world gravity; the slots are gone
// through here so that the dynamic ones using it also wake. Bodies without gravity stay at zero,
// and later ones pick up the world's value in rebuildBody().
void PhysicsWorld::setGravity(glm::vec3 g) {
    impl_->settled = false;
    impl_->world.setGravity(toBt(g));
    for (Slot& s : impl_->slots)
        if (s.used && s.body && s.type == BodyType::Dynamic && s.useGravity) {
            s.body->setGravity(toBt(g));
            impl_->wake(s);
        }
}

glm::vec3 PhysicsWorld::gravity() const { return toGlm(impl_->world.getGravity()); }

void PhysicsWorld::step(float dt) {
    // Written this way round so that NaN is turned away along with zero and negative values.
    if (!(dt > 0.0f)) return;
    PhysicsWorldImpl& w = *impl_;
    // Cleared before the early returns, so that a skipped step reports no moved bodies.
    w.moved.clear();
    if (w.movers == 0) {
        // Only still things: nothing can move or touch, however many there are.
        if (!w.events.empty()) ++w.eventsVersion;
        w.events.clear();
        ++w.steps;
        return;
    }
    if (w.settled) {
        // Everything asleep and nothing changed since: a step would change nothing either.
        w.restingEvents();
        ++w.steps;
        return;
    }
    for (std::uint32_t i : w.dynamicSlots()) {
        Slot& s = w.slots[i];
        btRigidBody& b = *s.body;
        s.awakeBefore = b.isActive();
        if (!s.awakeBefore) {
            s.preStepVelocity = glm::vec3(0.0f);  // a sleeping body is still
            continue;
        }
        // Dividing keeps the drag stable at any step length: the velocity shrinks but does not
        // change sign. At 10 m/s, with a drag of 1 and a dt of 0.02, it becomes 10 / 1.02, about
        // 9.8. Drag is clamped to 0 or more where it is set, so the divisor stays at 1 or above.
        if (s.drag > 0.0f) b.setLinearVelocity(b.getLinearVelocity() / (1.0f + s.drag * dt));
        if (s.angularDrag > 0.0f) b.setAngularVelocity(b.getAngularVelocity() / (1.0f + s.angularDrag * dt));
        s.preStepVelocity = toGlm(b.getLinearVelocity());
    }
    // The hooks are copied before each round, so one that attaches or detaches hooks does not
    // disturb the loop; the second copy takes in what changed during the first round.
    w.hooksNow = w.hooks;
    for (StepHook* hook : w.hooksNow) hook->beforeStep(dt);
    // With 0 substeps Bullet advances by exactly dt in one go, without saving up or interpolating
    // time.
    w.world.stepSimulation(dt, 0, dt);
    w.hooksNow = w.hooks;
    for (StepHook* hook : w.hooksNow) hook->afterStep(dt);
    // Fetched again, because hooks may have added or removed bodies. A body that fell asleep
    // during this step is still listed, so its final pose gets reported.
    for (std::uint32_t i : w.dynamicSlots()) {
        const Slot& s = w.slots[i];
        if (s.awakeBefore || s.body->isActive()) w.moved.push_back(w.handleOf(i));
    }
    w.collectContacts();
    ++w.steps;
    // An attached hook may act at any step, so the world does not count as settled while there is
    // one.
    w.settled = w.sleeping && w.moved.empty() && w.hooks.empty();
}

std::uint64_t PhysicsWorld::stepCount() const { return impl_->steps; }

const std::vector<PhysicsHandle>& PhysicsWorld::movedBodies() const { return impl_->moved; }

std::uint64_t PhysicsWorld::contactEventsVersion() const { return impl_->eventsVersion; }

// Turning sleep off also rouses what is asleep, because setActivation() gives each body that is
// not static a state that rules sleep out.
void PhysicsWorld::setSleeping(bool on) {
    PhysicsWorldImpl& w = *impl_;
    if (w.sleeping == on) return;
    w.sleeping = on;
    w.settled = false;
    for (Slot& s : w.slots)
        if (s.used && s.body) w.setActivation(s);
}

bool PhysicsWorld::sleeping() const { return impl_->sleeping; }

bool PhysicsWorld::asleep(PhysicsHandle h) const {
    const Slot* s = impl_->find(h);
    return s && s->body && s->type != BodyType::Static && s->body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::wake(PhysicsHandle h) {
    if (Slot* s = impl_->changing(h)) impl_->wake(*s);
}

namespace {
// The slot freed last is taken first, with its generation already raised by destroy(). Growing the
// vector can move the slots, so no Slot reference may be held across this call.
std::uint32_t takeSlot(PhysicsWorldImpl& w) {
    if (!w.freeSlots.empty()) {
        const std::uint32_t i = w.freeSlots.back();
        w.freeSlots.pop_back();
        return i;
    }
    w.slots.emplace_back();
    return std::uint32_t(w.slots.size() - 1);
}
}  // namespace

namespace {
// A body in a slot of its own, not yet in Bullet's world.
std::uint32_t makeBody(PhysicsWorldImpl& w, const BodyDesc& desc) {
    w.settled = false;
    const std::uint32_t index = takeSlot(w);
    Slot& s = w.slots[index];
    s.used = true;
    s.trigger = false;
    s.type = desc.type;
    s.shapeDesc = desc.shape;
    s.userId = desc.userId;
    s.mass = desc.mass;
    s.drag = std::max(desc.drag, 0.0f);
    s.angularDrag = std::max(desc.angularDrag, 0.0f);
    s.useGravity = desc.useGravity;
    s.preStepVelocity = glm::vec3(0.0f);
    s.hook = nullptr;

    // The mass is 0 for now and rebuildBody() sets the real one. Bullet's damping stays at zero
    // because step() applies drag itself, and both together would slow a body twice.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, nullptr);
    info.m_startWorldTransform = toBt(desc.position, desc.rotation);
    info.m_friction = desc.friction;
    info.m_restitution = desc.restitution;
    info.m_linearDamping = 0.0f;
    info.m_angularDamping = 0.0f;
    s.body = std::make_unique<btRigidBody>(info);
    // The way back from a Bullet object to its slot, used for contacts and raycasts.
    s.body->setUserIndex(int(index));
    w.rebuildBody(s);
    ++w.liveCount;
    // Counted after rebuildBody(), so that the type looked at is the one the body ended up with.
    if (moves(s)) ++w.movers;
    if (s.type != BodyType::Static) ++w.unfixed;
    return index;
}

// Bullet's tree of bounds grows a branch hundreds deep when thousands of things go in one by one
// in the order a map lists them (street by street, each next to the last), and every later one
// walks down it; taken in an interleaved order (by bit-reversed index) they keep it balanced.
// Small batches go in as they come.
std::vector<std::size_t> insertionOrder(std::size_t count) {
    constexpr std::size_t kInterleaveFrom = 1024;
    std::vector<std::size_t> order;
    order.reserve(count);
    if (count <= kInterleaveFrom) {
        for (std::size_t i = 0; i < count; ++i) order.push_back(i);
        return order;
    }
    int bits = 0;
    while ((std::size_t(1) << bits) < count) ++bits;
    // For 1500 items bits is 11, as 2048 is the first power of two that is enough. Index 1
    // reverses to 1024 and 2 to 512, while 3 gives 1536 and is dropped. Reversal pairs the numbers
    // off one to one, so each index below count comes out exactly once.
    for (std::size_t i = 0; i < (std::size_t(1) << bits); ++i) {
        std::size_t r = 0;
        for (int b = 0; b < bits; ++b) r |= ((i >> b) & 1) << (bits - 1 - b);
        if (r < count) order.push_back(r);
    }
    return order;
}
}  // namespace

PhysicsHandle PhysicsWorld::createBody(const BodyDesc& desc) {
    PhysicsWorldImpl& w = *impl_;
    Slot& s = w.slots[makeBody(w, desc)];
    w.addToWorld(s);
    // A static body wakes nothing by touch, so sleepers it appears among are woken here; this has
    // to wait until addToWorld() has given it bounds.
    if (s.type == BodyType::Static) w.wakeAround(*s.body);
    return w.handleOf(std::uint32_t(&s - w.slots.data()));
}

std::vector<PhysicsHandle> PhysicsWorld::createBodies(const std::vector<BodyDesc>& descs) {
    PhysicsWorldImpl& w = *impl_;
    std::vector<PhysicsHandle> made;
    made.reserve(descs.size());
    // Room for the batch at once: a big scene's bodies would otherwise move the slots many times.
    const std::size_t needed = w.slots.size() + descs.size();
    // Growing to at least double keeps many small batches from moving the slots each time: a full
    // vector of 100 that takes 10 more goes to 200, not 110.
    if (needed > w.slots.capacity()) w.slots.reserve(std::max(needed, 2 * w.slots.capacity()));
    for (const BodyDesc& desc : descs) made.push_back(w.handleOf(makeBody(w, desc)));
    // The insertion order affects only Bullet's tree; the returned handles stay in the order of
    // the descriptions.
    for (std::size_t i : insertionOrder(made.size())) w.addToWorld(w.slots[made[i].index]);
    for (PhysicsHandle h : made)
        if (w.slots[h.index].type == BodyType::Static) w.wakeAround(*w.slots[h.index].body);
    return made;
}

PhysicsHandle PhysicsWorld::createTrigger(const TriggerDesc& desc) {
    PhysicsWorldImpl& w = *impl_;
    w.settled = false;
    const std::uint32_t index = takeSlot(w);
    Slot& s = w.slots[index];
    s.used = true;
    s.trigger = true;
    s.type = BodyType::Static;
    s.shapeDesc = desc.shape;
    s.shape = w.shapes.get(desc.shape, false);
    s.userId = desc.userId;
    s.detectStatic = desc.detectStatic;
    s.hook = nullptr;
    s.ghost = std::make_unique<btPairCachingGhostObject>();
    s.ghost->setCollisionShape(s.shape->root());
    s.ghost->setWorldTransform(toBt(desc.position, desc.rotation));
    // Overlaps are found but push nothing. raycast() also tells triggers from solid bodies by this
    // flag.
    s.ghost->setCollisionFlags(s.ghost->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Bullet skips a pair when neither side is active, so a trigger that could sleep would lose
    // sight of a sleeping body inside it.
    s.ghost->forceActivationState(DISABLE_DEACTIVATION);
    s.ghost->setUserIndex(int(index));
    w.addToWorld(s);
    ++w.liveCount;
    ++w.movers;
    return w.handleOf(index);
}

void PhysicsWorld::destroy(PhysicsHandle h) {
    PhysicsWorldImpl& w = *impl_;
    Slot* s = w.changing(h);
    if (!s) return;
    // Taken off the lists before detach() is called, so the world no longer refers to the hook by
    // then.
    if (StepHook* hook = s->hook) {
        w.detachHook(hook);
        hook->detach();
    }
    // The counters have to be read off the slot before it is cleared, and the neighbours woken
    // before the removal takes the bounds away.
    if (moves(*s)) --w.movers;
    if (s->body && s->type != BodyType::Static) --w.unfixed;
    if (s->body) w.wakeAround(*s->body);
    w.removeFromWorld(*s);
    // Pair keys hold only slot indices. A pair left here would make the slot's next owner seem to
    // have been touching already, giving Stay instead of Begin. It also means that no End is
    // emitted for a destroyed object.
    std::erase_if(w.pairs, [&](const PairState& p) { return p.a == h || p.b == h; });
    s->body.reset();
    s->ghost.reset();
    s->shape.reset();
    s->shapeDesc = ShapeDesc();
    s->used = false;
    ++s->generation;
    // When the counter wraps round, 0 is skipped, so a reused slot does not get generation 0.
    if (s->generation == 0) s->generation = 1;
    w.freeSlots.push_back(h.index);
    --w.liveCount;
}

bool PhysicsWorld::alive(PhysicsHandle h) const { return impl_->find(h) != nullptr; }

bool PhysicsWorld::isTrigger(PhysicsHandle h) const {
    const Slot* s = impl_->find(h);
    return s && s->trigger;
}

std::size_t PhysicsWorld::objectCount() const { return impl_->liveCount; }

std::uint64_t PhysicsWorld::userId(PhysicsHandle h) const {
    const Slot* s = impl_->find(h);
    return s ? s->userId : 0;
}

void PhysicsWorld::setUserId(PhysicsHandle h, std::uint64_t id) {
    if (Slot* s = impl_->changing(h)) s->userId = id;
}

glm::vec3 PhysicsWorld::position(PhysicsHandle h) const {
    const Slot* s = impl_->find(h);
    return s ? toGlm(s->object()->getWorldTransform().getOrigin()) : glm::vec3(0.0f);
}

glm::quat PhysicsWorld::rotation(PhysicsHandle h) const {
    const Slot* s = impl_->find(h);
    return s ? toGlm(s->object()->getWorldTransform().getRotation()) : glm::quat(1, 0, 0, 0);
}

// Teleports an object and leaves its velocity alone. For a kinematic body that should push things
// on its way, use moveKinematic().
void PhysicsWorld::setPose(PhysicsHandle h, glm::vec3 p, glm::quat q) {
    Slot* s = impl_->changing(h);
    if (!s) return;
    btCollisionObject* obj = s->object();
    const btTransform t = toBt(p, q);
    // What rested on it, where it was, and (for a static body, which never wakes anything by
    // touch) what it now meets.
    if (s->body) impl_->wakeAround(*obj);
    obj->setWorldTransform(t);
    // Moving both poses together keeps Bullet from reading the jump as the speed of a kinematic
    // body.
    obj->setInterpolationWorldTransform(t);
    if (s->body && s->type != BodyType::Static) s->body->activate(true);
    // The world does not refresh the bounds of every object at each step, so a moved static body
    // would still collide at its old place. The second wake-up below depends on the new bounds
    // too.
    impl_->world.updateSingleAabb(obj);
    if (s->body && s->type == BodyType::Static) impl_->wakeAround(*obj);
}

void PhysicsWorld::setPosition(PhysicsHandle h, glm::vec3 p) { setPose(h, p, rotation(h)); }
void PhysicsWorld::setRotation(PhysicsHandle h, glm::quat q) { setPose(h, position(h), q); }

void PhysicsWorld::moveKinematic(PhysicsHandle h, glm::vec3 p, glm::quat q) {
    Slot* s = impl_->changing(h);
    if (!s) return;
    // Other body types and triggers cannot be swept, so they are teleported.
    if (!s->body || s->type != BodyType::Kinematic) {
        setPose(h, p, q);
        return;
    }
    // Leaving the interpolation pose behind lets the step derive the sweep velocity.
    s->body->setWorldTransform(toBt(p, q));
    s->body->activate(true);
    impl_->world.updateSingleAabb(s->body.get());
}

BodyType PhysicsWorld::bodyType(PhysicsHandle h) const {
    const Slot* s = impl_->find(h);
    return s ? s->type : BodyType::Static;
}

// The body leaves the world because its collision group depends on its type and rebuildBody()
// needs it out. Asking for Dynamic with a concave shape ends as Kinematic.
void PhysicsWorld::setBodyType(PhysicsHandle h, BodyType type) {
    Slot* s = impl_->changing(h);
    if (!s || !s->body || s->type == type) return;
    impl_->wakeAround(*s->body);
    impl_->removeFromWorld(*s);
    // Taken off under the old type and added back under the new one; a change from Dynamic to
    // Static leaves both counters one lower.
    if (moves(*s)) --impl_->movers;
    if (s->type != BodyType::Static) --impl_->unfixed;
    s->type = type;
    if (moves(*s)) ++impl_->movers;
    if (s->type != BodyType::Static) ++impl_->unfixed;
    impl_->rebuildBody(*s);
    impl_->addToWorld(*s);
}

void PhysicsWorld::setShape(PhysicsHandle h, const ShapeDesc& shape) {
    Slot* s = impl_->changing(h);
    if (!s) return;
    if (s->body) impl_->wakeAround(*s->body);
    impl_->removeFromWorld(*s);
    s->shapeDesc = shape;
    if (s->body) {
        impl_->rebuildBody(*s);
    } else {
        s->shape = impl_->shapes.get(shape, false);
        s->ghost->setCollisionShape(s->shape->root());
    }
    impl_->addToWorld(*s);
    // Neighbours were woken for the old shape above; a static body's new shape may reach others,
    // which have to notice it.
    if (s->body && s->type == BodyType::Static) impl_->wakeAround(*s->body);
}

float PhysicsWorld::mass(PhysicsHandle h) const {
    const Slot* s = impl_->find(h);
    return s ? s->mass : 0.0f;
}

void PhysicsWorld::setMass(PhysicsHandle h, float m) {
    Slot* s = impl_->changing(h);
    if (!s || !s->body) return;
    s->mass = std::max(m, 1e-4f);
    // For other types the mass is just stored, and rebuildBody() uses it if the body becomes
    // dynamic.
    if (s->type != BodyType::Dynamic) return;
    btVector3 inertia(0, 0, 0);
    s->shape->root()->calculateLocalInertia(s->mass, inertia);
    s->body->setMassProps(s->mass, inertia);
    s->body->updateInertiaTensor();
    impl_->wake(*s);
}

glm::vec3 PhysicsWorld::linearVelocity(PhysicsHandle h) const {
    const Slot* s = impl_->find(h);
    return s && s->body ? toGlm(s->body->getLinearVelocity()) : glm::vec3(0.0f);
}

// Setting the velocity a body already has does nothing, so code that writes zero at every step
// does not keep a resting body awake.
void PhysicsWorld::setLinearVelocity(PhysicsHandle h, glm::vec3 v) {
    Slot* s = impl_->changing(h);
    if (!s || !s->body || s->type != BodyType::Dynamic || toBt(v) == s->body->getLinearVelocity()) return;
    s->body->setLinearVelocity(toBt(v));
    impl_->wake(*s);
}

glm::vec3 PhysicsWorld::angularVelocity(PhysicsHandle h) const {
    const Slot* s = impl_->find(h);
    return s && s->body ? toGlm(s->body->getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::setAngularVelocity(PhysicsHandle h, glm::vec3 w) {
    Slot* s = impl_->changing(h);
    if (!s || !s->body || s->type != BodyType::Dynamic || toBt(w) == s->body->getAngularVelocity()) return;
    s->body->setAngularVelocity(toBt(w));
    impl_->wake(*s);
}

float PhysicsWorld::drag(PhysicsHandle h) const {
    const Slot* s = impl_->find(h);
    return s ? s->drag : 0.0f;
}

void PhysicsWorld::setDrag(PhysicsHandle h, float d) {
    if (Slot* s = impl_->changing(h)) {
        // Only the slot holds the drag; step() reads it from there, and Bullet is not told.
        s->drag = std::max(d, 0.0f);
        impl_->wake(*s);
    }
}

float PhysicsWorld::angularDrag(PhysicsHandle h) const {
    const Slot* s = impl_->find(h);
    return s ? s->angularDrag : 0.0f;
}

void PhysicsWorld::setAngularDrag(PhysicsHandle h, float d) {
    if (Slot* s = impl_->changing(h)) {
        s->angularDrag = std::max(d, 0.0f);
        impl_->wake(*s);
    }
}

bool PhysicsWorld::useGravity(PhysicsHandle h) const {
    const Slot* s = impl_->find(h);
    return s && s->useGravity;
}

void PhysicsWorld::setUseGravity(PhysicsHandle h, bool on) {
    Slot* s = impl_->changing(h);
    if (!s || !s->body) return;
    s->useGravity = on;
    // A body that is not dynamic keeps the wish in its slot until rebuildBody() applies it.
    if (s->type != BodyType::Dynamic) return;
    btRigidBody& b = *s->body;
    b.setFlags(on ? b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.setGravity(on ? impl_->world.getGravity() : btVector3(0, 0, 0));
    impl_->wake(*s);
}

void PhysicsWorld::setFriction(PhysicsHandle h, float f) {
    if (Slot* s = impl_->changing(h)) {
        s->object()->setFriction(f);
        // Friction matters to whatever rests against the body, so sleepers in contact are woken to
        // slide if they now can.
        if (s->body) impl_->wakeAround(*s->body);
    }
}

void PhysicsWorld::setRestitution(PhysicsHandle h, float r) {
    if (Slot* s = impl_->changing(h)) {
        s->object()->setRestitution(r);
        if (s->body) impl_->wakeAround(*s->body);
    }
}

namespace {
// A push of nothing leaves a sleeping body asleep.
btRigidBody* pushable(PhysicsWorldImpl& w, PhysicsHandle h, glm::vec3 push) {
    Slot* s = w.changing(h);
    if (!s || !s->body || s->type != BodyType::Dynamic) return nullptr;
    if (push != glm::vec3(0.0f)) w.wake(*s);
    return s->body.get();
}
}  // namespace

// Bullet clears forces once it has stepped, so a lasting push has to be repeated for each step,
// whereas an impulse changes the velocity at once.
void PhysicsWorld::addForce(PhysicsHandle h, glm::vec3 f) {
    if (btRigidBody* b = pushable(*impl_, h, f)) b->applyCentralForce(toBt(f));
}

void PhysicsWorld::addImpulse(PhysicsHandle h, glm::vec3 i) {
    if (btRigidBody* b = pushable(*impl_, h, i)) b->applyCentralImpulse(toBt(i));
}

void PhysicsWorld::addTorque(PhysicsHandle h, glm::vec3 t) {
    if (btRigidBody* b = pushable(*impl_, h, t)) b->applyTorque(toBt(t));
}

std::optional<RaycastHit> PhysicsWorld::raycast(glm::vec3 from, glm::vec3 direction, float maxDistance,
                                                const RaycastOptions& options) const {
    const float len = glm::length(direction);
    // Turns away a zero direction, which cannot be normalized, and NaN in either value.
    if (!(len > 0.0f) || !(maxDistance > 0.0f)) return std::nullopt;
    const glm::vec3 dir = direction / len;
    const glm::vec3 to = from + dir * maxDistance;
    const Slot* ignoreSlot = impl_->find(options.ignore);
    const btCollisionObject* ignore = ignoreSlot ? ignoreSlot->object() : nullptr;
    const bool triggers = options.hitTriggers;
    // A stale or empty ignore handle gives a null pointer, which matches no object, so nothing is
    // left out.
    const RayResult cb = castRay(impl_->world, toBt(from), toBt(to), [&](const btCollisionObject& obj) {
        return &obj != ignore && (triggers || obj.hasContactResponse());
    });
    if (!cb.hit()) return std::nullopt;
    const auto index = std::uint32_t(cb.object->getUserIndex());
    if (index >= impl_->slots.size()) return std::nullopt;
    RaycastHit hit;
    hit.handle = impl_->handleOf(index);
    hit.userId = impl_->slots[index].userId;
    // The fraction runs from 0 to 1 along the ray: 0.25 with a maxDistance of 10 is a hit at 2.5,
    // whatever the length of the direction passed in.
    hit.point = from + dir * (cb.fraction * maxDistance);
    hit.normal = toGlm(cb.normal);
    hit.distance = cb.fraction * maxDistance;
    return hit;
}

// Answers from the pairs of the last full step, so something created or moved since then shows up
// only after the next one. The trigger can be on either side of a pair, as the sides go by slot
// index.
std::vector<PhysicsHandle> PhysicsWorld::overlaps(PhysicsHandle trigger) const {
    std::vector<PhysicsHandle> out;
    for (const PairState& p : impl_->pairs) {
        if (!p.trigger) continue;
        if (p.a == trigger) out.push_back(p.b);
        else if (p.b == trigger) out.push_back(p.a);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The list is reused and rewritten by the next step, so copy what has to outlast it.
const std::vector<ContactEvent>& PhysicsWorld::contactEvents() const { return impl_->events; }

}  // namespace revline::physics
