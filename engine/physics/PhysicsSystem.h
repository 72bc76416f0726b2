#pragma once

#include <cstdint>
#include <map>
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
// and collision hooks of the objects involved.
class PhysicsSystem : public EngineSystem {
public:
    explicit PhysicsSystem(Engine& engine);
    ~PhysicsSystem() override;

    physics::PhysicsWorld& world() { return world_; }
    const physics::PhysicsWorld& world() const { return world_; }

    void fixedStep(float dt) override;
    void objectTeleported(GameObject& object) override;

    // Called by the components as they are enabled and disabled.
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addRigidbody(Rigidbody& rb);
    void removeRigidbody(Rigidbody& rb);

    // The enabled Rigidbody a collider moves with, if any.
    Rigidbody* rigidbodyOf(const Collider& c) const;
    // Brings bodies up to date with the components now and returns the body of `rb`.
    physics::PhysicsHandle bodyFor(Rigidbody& rb);
    // The collider a world handle was built for (the first one of a compound body).
    Collider* colliderOf(physics::PhysicsHandle handle) const;

    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                      bool hitTriggers = false) const;

    // Applies component changes (new or removed colliders, sizes, moved transforms) to the world.
    void sync();

private:
    enum class UnitKind { Rigid, Static, Trigger };
    struct Unit {
        UnitKind kind = UnitKind::Static;
        physics::PhysicsHandle handle;
        Rigidbody* rigidbody = nullptr;  // Rigid: its owner; Trigger: the body it rides on
        Collider* collider = nullptr;    // Static and Trigger
        std::vector<Collider*> parts;    // Rigid: compound children in order
        physics::ShapeDesc shape;
        Vec3 lastPosition{0, 0, 0};
        Quat lastRotation{1, 0, 0, 0};
        float mass = 0, drag = 0, angularDrag = 0;
        bool useGravity = true, kinematic = false;
    };

    void syncStructure();
    void syncUnit(Unit& unit);
    physics::ShapeDesc shapeFor(const Unit& unit) const;
    GameObject& objectOf(const Unit& unit) const;
    void createUnit(UnitKind kind, Rigidbody* rb, Collider* c, std::vector<Collider*> parts);
    void destroyUnit(std::uint64_t id);
    Unit* unitFor(std::uint64_t id, physics::PhysicsHandle handle);
    Collider* colliderFor(const Unit& unit, int child) const;
    Rigidbody* nearestRigidbody(const Collider& c) const;
    bool registered(const Rigidbody* rb) const;
    void writeBack();
    void deliverEvents();

    Engine& engine_;
    physics::PhysicsWorld world_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::map<std::uint64_t, Unit> units_;
    std::unordered_map<const Rigidbody*, std::uint64_t> rigidUnits_;
    std::unordered_map<const Collider*, std::uint64_t> colliderUnits_;  // static and trigger units
    std::uint64_t nextId_ = 1;
};

// Adds the physics system to an engine; bodies follow from the components of its objects.
void installPhysics(Engine& engine);

}  // namespace revline
