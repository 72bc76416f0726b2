#pragma once

// Internal to the physics module.
#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/detail/BulletShape.h"

namespace revline::physics::detail {

// Something that runs around each step of the world (vehicles). The world tells it when its body
// or the world itself goes away so that it never touches either afterwards.
class StepHook {
public:
    virtual ~StepHook() = default;
    virtual void beforeStep(float dt) = 0;
    virtual void afterStep(float dt) = 0;
    virtual void detach() = 0;
};

struct Slot {
    std::uint32_t generation = 1;
    bool used = false;
    bool trigger = false;
    BodyType type = BodyType::Static;
    ShapeDesc shapeDesc;
    std::shared_ptr<const BulletShape> shape;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btPairCachingGhostObject> ghost;
    std::uint64_t userId = 0;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool detectStatic = false;
    glm::vec3 preStepVelocity{0.0f};
    bool awakeBefore = false;  // awake as the last step began
    StepHook* hook = nullptr;  // vehicle built on this body

    btCollisionObject* object() const { return body ? static_cast<btCollisionObject*>(body.get()) : ghost.get(); }
};

struct PairState {
    std::uint64_t key = 0;
    PhysicsHandle a;
    PhysicsHandle b;
    bool trigger = false;
    std::vector<ContactPoint> points;
};

// Triggers only move when their pose is set, and setting it refreshes their bounds: the step
// leaves them alone, where the stock world refreshes every trigger every step. Static bodies sleep
// for good, so the per-step passes over every object visit only the moving ones, in Bullet's order.
class SteppedWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    // Objects came, went or changed kind.
    void objectsChanged() { movingStale_ = true; }
    void updateAabbs() override {
        for (btCollisionObject* o : moving())
            if (o->isActive()) updateSingleAabb(o);
    }
    void saveKinematicState(btScalar dt) override {
        for (btCollisionObject* o : moving()) {
            btRigidBody* body = btRigidBody::upcast(o);
            if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
                body->saveKinematicState(dt);
        }
    }
    // The stock world predicts every dynamic body's motion, asleep or not; a sleeping one stays put.
    void predictUnconstraintMotion(btScalar dt) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
            body->applyDamping(dt);
            body->predictIntegratedTransform(dt, body->getInterpolationWorldTransform());
        }
    }

private:
    const std::vector<btCollisionObject*>& moving() {
        if (movingStale_) {
            moving_.clear();
            for (int i = 0; i < m_collisionObjects.size(); ++i) {
                btCollisionObject* o = m_collisionObjects[i];
                if (!o->isStaticObject() && o->getInternalType() != btCollisionObject::CO_GHOST_OBJECT)
                    moving_.push_back(o);
            }
            movingStale_ = false;
        }
        return moving_;
    }

    std::vector<btCollisionObject*> moving_;  // neither still nor a trigger, in m_collisionObjects' order
    bool movingStale_ = true;
};

struct PhysicsWorldImpl {
    // The stock pools hold 4096 contacts and pair algorithms, some megabytes made ready at every
    // start; a drive through City touches two at a time. Past a pool's end Bullet takes memory from
    // the heap.
    static btDefaultCollisionConstructionInfo smallPools() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 32;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 32;
        return info;
    }

    PhysicsWorldImpl();
    ~PhysicsWorldImpl();

    Slot* find(PhysicsHandle h);
    const Slot* find(PhysicsHandle h) const;
    // For a call that changes the world: the next step is a full one.
    Slot* changing(PhysicsHandle h) {
        settled = false;
        return find(h);
    }
    btRigidBody* rigidBody(PhysicsHandle h);
    PhysicsHandle handleOf(std::uint32_t index) const { return {index, slots[index].generation}; }

    void addToWorld(Slot& slot);
    void removeFromWorld(Slot& slot);
    void rebuildBody(Slot& slot);
    // Puts a body in its activation state: static ones asleep for good, the others awake (and
    // free to fall asleep once still, unless sleeping is off).
    void setActivation(Slot& slot);
    void wake(Slot& slot);
    // Wakes the bodies whose bounds meet the object's: something they rest on moved or went.
    void wakeAround(const btCollisionObject& object);
    void attachHook(PhysicsHandle body, StepHook* hook);
    void detachHook(StepHook* hook);
    void collectContacts();
    void restingEvents();
    void emit(std::size_t& emitted, ContactPhase phase, const PairState& pair);
    glm::vec3 velocityForContact(const Slot& slot) const;

    btDefaultCollisionConfiguration config{smallPools()};
    btCollisionDispatcher dispatcher{&config};
    btGhostPairCallback ghostPairs;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SteppedWorld world{&dispatcher, &broadphase, &solver, &config};

    // The slots of dynamic bodies in slot order, made again after objects come, go or change kind.
    const std::vector<std::uint32_t>& dynamicSlots();

    ShapeCache shapes;
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::size_t liveCount = 0;
    std::size_t movers = 0;  // dynamic and kinematic bodies and triggers: without any, a step changes nothing
    std::size_t unfixed = 0;  // dynamic and kinematic bodies: without any, nothing can be asleep
    std::vector<StepHook*> hooks;
    std::vector<StepHook*> hooksNow;  // the hooks of the running step; hooks may detach meanwhile
    std::vector<PairState> pairs;  // touching after the last step, sorted by key
    std::vector<PairState> scratch;
    std::vector<PairState> merged;  // reused by each step, as are scratch and events
    std::vector<ContactEvent> events;
    std::uint64_t steps = 0;
    std::vector<std::uint32_t> dynamic;
    bool dynamicStale = true;
    bool sleeping = true;
    std::vector<PhysicsHandle> moved;  // dynamic bodies awake during the last step
    // Nothing was awake after the last step and nothing has been changed since: the next step
    // can only give the same.
    bool settled = false;
    std::uint64_t eventsVersion = 0;
    bool eventsChanged = false;  // by the events being made now
    bool eventsAllStay = false;
};

// Filter groups: kinematic bodies get their own bit so that triggers notice them while static
// geometry and other kinematic bodies still ignore them.
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;
constexpr int kAllGroups = btBroadphaseProxy::AllFilter;

}  // namespace revline::physics::detail
