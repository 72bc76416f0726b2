#pragma once

#include <functional>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

namespace revline::physics::detail {

// Closest ray hit in a collision world. Boxes and spheres (also inside compounds) are solved
// exactly: Bullet's general convex ray test drifts by centimetres on large boxes, which is
// enough to drop a wheel through a wide ground slab. Other shapes use Bullet's own test.
// A ray that starts inside a box or sphere does not hit it.
struct RayResult {
    const btCollisionObject* object = nullptr;
    btScalar fraction = 1.0f;
    btVector3 normal{0, 0, 0};
    bool hit() const { return object != nullptr; }
};

using RayFilter = std::function<bool(const btCollisionObject&)>;

RayResult castRay(btCollisionWorld& world, const btVector3& from, const btVector3& to, const RayFilter& filter);

// The objects whose bounds meet a box, for many short rays inside it (a car's wheels, each step):
// one walk of the broadphase instead of one per ray. A ray cast here tests each object's bounds as
// the broadphase's ray walk does and meets them in the same order, so it gives exactly what
// castRay gives, rays grazing a bound and ties between equally near objects included.
class NearbyObjects {
public:
    void gather(btDbvtBroadphase& broadphase, const btVector3& boxMin, const btVector3& boxMax,
                const RayFilter& filter);
    void forget() { gathered_ = false; }
    bool covers(const btVector3& from, const btVector3& to) const;  // the segment lies in the box
    RayResult castRay(const btVector3& from, const btVector3& to) const;

    // A shape of a gathered object where it stands in the world (compounds give their children).
    struct Piece {
        const btCollisionShape* shape;
        btTransform pose;
        btTransform inverse;  // boxes only
    };
    struct Near {
        const btCollisionObject* object;
        btVector3 bounds[2];  // the broadphase's box for it
        std::size_t firstPiece;
        std::size_t pieceCount;
    };

private:
    std::vector<Near> objects_;
    std::vector<Piece> pieces_;
    btVector3 min_{0, 0, 0}, max_{0, 0, 0};
    bool gathered_ = false;
};

}  // namespace revline::physics::detail
