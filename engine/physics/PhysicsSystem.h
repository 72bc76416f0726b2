#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

namespace revline {

class Collider;
class Rigidbody;
struct Collision;

// Runs the physics world at the engine's fixed step: builds bodies from the enabled Rigidbody and
// Collider components, keeps bodies and transforms in step with each other and calls the trigger
// and collision hooks of the objects involved. What a step or a change costs follows what moved
// or changed, not how many things there are.
class PhysicsSystem : public EngineSystem, private TransformWatcher {
public:
    explicit PhysicsSystem(Engine& engine);
    ~PhysicsSystem() override;

    physics::PhysicsWorld& world() { return world_; }
    const physics::PhysicsWorld& world() const { return world_; }

    void fixedStep(float dt) override;
    void objectTeleported(GameObject& object) override;
    void objectDestroyed(GameObject& object) override;

    // Called by the components as they are enabled and disabled.
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addRigidbody(Rigidbody& rb);
    void removeRigidbody(Rigidbody& rb);
    // A collider's shape inputs changed (its setters call this).
    void colliderChanged(Collider& c);
    // A body's settings or pending velocities changed (its setters call this).
    void rigidbodyChanged(Rigidbody& rb);

    // The enabled Rigidbody a collider moves with, if any.
    Rigidbody* rigidbodyOf(const Collider& c) const;
    // Brings bodies up to date with the components now and returns the body of `rb`.
    physics::PhysicsHandle bodyFor(Rigidbody& rb);
    // The collider a world handle was built for (the first one of a compound body).
    Collider* colliderOf(physics::PhysicsHandle handle) const;

    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                      bool hitTriggers = false) const;

    // Applies component changes (new or removed colliders, sizes, settings, moved transforms) to
    // the world. Only the units told of a change since the last sync are looked at.
    void sync();

private:
    enum class UnitKind { Rigid, Static, Trigger };
    // An object between a collider and its body, and its local pose when the shape was built.
    struct Link {
        const Transform* transform = nullptr;
        Vec3 position{0, 0, 0};
        Quat rotation{1, 0, 0, 0};
    };
    // What a collider's piece of a unit was last built from.
    struct Source {
        Collider* collider = nullptr;
        std::vector<Link> chain;  // Rigid: the collider's object and those above it, below the body
        Vec3 scale{1, 1, 1};
        Vec3 center{0, 0, 0};
        physics::ShapeDesc leaf;
        std::array<float, 3> fields{};  // the collider's shape fields, when it has them
        bool hasFields = false;
    };
    struct Unit {
        std::uint64_t id = 0;  // its slot and the slot's generation: the world's user id for it
        std::uint64_t serial = 0;  // units are made in this order
        UnitKind kind = UnitKind::Static;
        physics::PhysicsHandle handle;
        Rigidbody* rigidbody = nullptr;  // Rigid: its owner; Trigger: the body it rides on
        Collider* collider = nullptr;  // Static and Trigger
        std::vector<Collider*> parts;  // Rigid: compound children in the order they were enabled
        std::vector<std::uint64_t> riders;  // Rigid: the triggers riding on it, by serial
        physics::ShapeDesc shape;
        Vec3 lastPosition{0, 0, 0};
        Quat lastRotation{1, 0, 0, 0};
        Vec3 bodyScale{1, 1, 1};  // Rigid: the body object's world scale the parts were placed at
        float mass = 0, drag = 0, angularDrag = 0;
        float friction = 0.6f, restitution = 0;
        bool useGravity = true, kinematic = false;
        std::vector<Source> sources;
        std::vector<std::uint32_t> watches;  // keys of the transforms it watches
        bool queued = false;  // told of a change since the last sync
        bool fresh = true;  // look at everything at the next sync
        bool reread = false;  // Rigid: its parts changed; read them again at the next sync
        bool doomed = false;  // goes at the next sync
        bool settingsQueued = false;  // Rigid: its Rigidbody's settings changed
        bool live = false;  // a free slot keeps its generation in the id, so the id alone does not tell
    };
    // A watched transform and the units built from it, by serial; a transform's watch key is its
    // index here.
    struct Watched {
        Transform* transform = nullptr;
        std::vector<std::uint64_t> units;
    };

    void transformChanged(Transform& t, TransformChange change, std::uint32_t key) override;
    void queue(std::uint64_t id);
    void queueSettings(Unit& unit);
    void watch(Unit& unit, Transform& t);
    void unwatch(Unit& unit);
    void rewatch(Unit& unit);
    void pend(Collider& c);
    void pend(Rigidbody& rb);
    void unpend(Collider& c);
    void unpend(Rigidbody& rb);
    template <class T>
    static void dropPending(std::vector<T*>& list, T& item);
    void pendPlaced(const Unit& unit);
    void pendSubtree(GameObject& root);
    void detach(Collider& c);
    void doom(Unit& unit);
    void markReread(Unit& unit);
    void syncStructure();
    void readSources(Unit& unit);
    void syncSettings(Unit& unit);
    void syncUnit(Unit& unit);
    bool shapeInputsChanged(Unit& unit);
    physics::ShapeDesc shapeFor(const Unit& unit) const;
    GameObject& objectOf(const Unit& unit) const;
    const Collider* materialOf(const Unit& unit) const;
    Unit& newUnit(UnitKind kind, Rigidbody* rb, Collider* c, std::vector<Collider*> parts);
    physics::BodyDesc bodyDesc(const Unit& unit) const;
    void placed(Unit& unit, physics::PhysicsHandle handle);
    std::uint64_t createUnit(UnitKind kind, Rigidbody* rb, Collider* c, std::vector<Collider*> parts);
    void createStatics(const std::vector<Collider*>& colliders, std::vector<std::uint64_t>& made);
    void destroyUnit(std::uint64_t id);
    Unit* findUnit(std::uint64_t id);
    const Unit* findUnit(std::uint64_t id) const;
    Unit* unitFor(std::uint64_t id, physics::PhysicsHandle handle);
    Unit* rigidUnit(const Rigidbody& rb);
    std::uint64_t serialOf(std::uint64_t id) const;
    void sortBySerial(std::vector<std::uint64_t>& ids) const;
    Collider* colliderFor(const Unit& unit, int child) const;
    Rigidbody* nearestRigidbody(const Collider& c) const;
    void writeBack();
    struct Between {
        Unit* a = nullptr;
        Unit* b = nullptr;
        Collider* colliderA = nullptr;
        Collider* colliderB = nullptr;
    };
    bool resolve(const physics::ContactEvent& e, Between& out);
    void deliverEvents();

    Engine& engine_;
    physics::PhysicsWorld world_;
    std::vector<Rigidbody*> bodies_;  // in the order they were enabled; gaps until the next sync
    std::size_t bodyGaps_ = 0;
    std::vector<Collider*> pendingColliders_;  // to be placed in units at the next sync
    std::vector<Rigidbody*> pendingBodies_;
    std::vector<std::uint64_t> doomed_;
    std::vector<std::uint64_t> rereads_;
    std::vector<Unit> units_;  // slots, reused
    std::vector<std::uint32_t> freeUnits_;
    std::vector<Watched> watched_;
    std::vector<std::uint32_t> freeWatches_;
    std::unordered_map<const Transform*, std::uint32_t> watchKeys_;
    std::vector<std::uint64_t> queued_;
    std::vector<std::uint64_t> settingsQueued_;
    std::uint64_t nextOrder_ = 1;
    std::uint64_t nextSerial_ = 1;
    std::vector<Ref<Component>> hookTargets_;  // reused by the hook calls
    std::vector<std::size_t> heard_;  // the events someone has a hook for
    std::uint64_t heardEvents_ = ~std::uint64_t(0);  // the events and components heard_ is for
    std::uint64_t heardComponents_ = 0;
};

// Adds the physics system to an engine; bodies follow from the components of its objects.
void installPhysics(Engine& engine);

}  // namespace revline
