/*
 * Finds the nearest hit along a segment, as a fraction from its start to its end. ClosestRay does
 * the testing for both routes: the free castRay() lets the broadphase feed it objects, while
 * NearbyObjects feeds it those stored by an earlier gather(). Each shape test reports to the
 * private offer(), which keeps the nearest hit. NearbyObjects::castRay() does not check its reach,
 * so covers() has to be asked first, and poses are those of the moment of gathering.
 */
#include "engine/physics/detail/ExactRaycast.h"

#include <algorithm>
#include <cmath>

namespace revline::physics::detail {

namespace {

// ClosestRay holds its filter by reference, so the null case needs an object that outlives the
// ray. Being empty, it tests false in process() and is never called.
const RayFilter kEveryObject;

class ClosestRay : public btBroadphaseRayCallback {
public:
    // A null filter takes every object.
    ClosestRay(const btVector3& from, const btVector3& to, const RayFilter* filter)
        : from_(from), to_(to), filter_(filter ? *filter : kEveryObject) {
        btVector3 dir = to - from;
        const btScalar len = dir.length();
        // A ray without length gets an arbitrary direction to avoid dividing by zero; its length
        // of 0 still goes into m_lambda_max.
        dir = len > 0 ? dir / len : btVector3(1, 0, 0);
        for (int i = 0; i < 3; ++i) {
            // The broadphase reads these inverses, signs and the length from the callback, so they
            // must be set before rayTest. The large value stands in for one over zero.
            m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = len;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (filter_ && !filter_(*obj)) return true;
        offer(obj);
        // Objects do not arrive by distance, so the walk goes on even after a hit.
        return true;
    }

    void offer(const btCollisionObject* obj) { test(obj, obj->getCollisionShape(), obj->getWorldTransform()); }

    // The same tests on an object's shapes as laid out beforehand, in the order offer() meets them.
    void offer(const btCollisionObject* obj, const NearbyObjects::Piece* first, std::size_t count) {
        for (const NearbyObjects::Piece* piece = first; piece != first + count; ++piece) {
            // Compounds need no case here, since Gatherer::lay has already replaced them with
            // their children.
            switch (piece->shape->getShapeType()) {
            case BOX_SHAPE_PROXYTYPE:
                testBox(obj, static_cast<const btBoxShape*>(piece->shape)->getHalfExtentsWithMargin(), piece->pose,
                        piece->inverse);
                break;
            case SPHERE_SHAPE_PROXYTYPE:
                testSphere(obj, static_cast<const btSphereShape*>(piece->shape)->getRadius(), piece->pose.getOrigin());
                break;
            default: testGeneral(obj, piece->shape, piece->pose);
            }
        }
    }

    RayResult result;

private:
    void offer(const btCollisionObject* obj, btScalar fraction, const btVector3& normal) {
        // On a tie the first object offered wins, which is why both routes must keep the same
        // order. Offers of 0.4, 0.25 and 0.25 leave the second. A hit at exactly 1 is not taken,
        // as the fraction starts there.
        if (fraction < 0 || fraction >= result.fraction) return;
        result.object = obj;
        result.fraction = fraction;
        result.normal = normal;
    }

    void test(const btCollisionObject* obj, const btCollisionShape* shape, const btTransform& xf) {
        switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            // Bullet stores a box's half extents less its collision margin, so the margin is added
            // back to get the full box.
            testBox(obj, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), xf);
            return;
        case SPHERE_SHAPE_PROXYTYPE:
            testSphere(obj, static_cast<const btSphereShape*>(shape)->getRadius(), xf.getOrigin());
            return;
        case COMPOUND_SHAPE_PROXYTYPE: {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                test(obj, compound->getChildShape(i), xf * compound->getChildTransform(i));
            return;
        }
        default: testGeneral(obj, shape, xf);
        }
    }

    void testBox(const btCollisionObject* obj, const btVector3& half, const btTransform& xf) {
        testBox(obj, half, xf, xf.inverse());
    }

    // Moves the segment into the box's frame and narrows tMin..tMax by each pair of faces. The
    // pose is rigid, so fractions hold in the world too. For half extents of 1 and a ray along X
    // from -3 to 1, X gives 0.5 and 1: a hit at 0.5 with normal -X.
    void testBox(const btCollisionObject* obj, const btVector3& half, const btTransform& xf, const btTransform& inv) {
        const btVector3 p = inv * from_;
        const btVector3 d = inv * to_ - p;
        btScalar tMin = 0, tMax = 1;
        int axis = -1;
        btScalar sign = 0;
        for (int i = 0; i < 3; ++i) {
            // A ray parallel to these faces never crosses them: it either misses outright or is
            // not limited by this axis.
            if (std::abs(d[i]) < btScalar(1e-12)) {
                if (p[i] < -half[i] || p[i] > half[i]) return;
                continue;
            }
            btScalar t1 = (-half[i] - p[i]) / d[i];
            btScalar t2 = (half[i] - p[i]) / d[i];
            btScalar s = -1;  // entering through the negative face
            if (t1 > t2) {
                std::swap(t1, t2);
                s = 1;
            }
            // A start exactly on the entry face gives t1 = 0, which does not pass tMin, so it
            // counts as starting inside.
            if (t1 > tMin) {
                tMin = t1;
                axis = i;
                sign = s;
            }
            tMax = std::min(tMax, t2);
            // The ray leaves one pair of faces before it enters another, so it misses.
            if (tMin > tMax) return;
        }
        if (axis < 0) return;  // started inside
        btVector3 n(0, 0, 0);
        n[axis] = sign;
        offer(obj, tMin, xf.getBasis() * n);
    }

    // Solves for where the distance to the centre equals r. b is half the usual linear term, so
    // the factors 4 and 2 drop out. With r = 1 at the origin and a ray along X from -3 to 1, a =
    // 16, b = -12 and cc = 8, giving t = 0.5.
    void testSphere(const btCollisionObject* obj, btScalar r, const btVector3& c) {
        const btVector3 d = to_ - from_;
        const btVector3 m = from_ - c;
        const btScalar a = d.dot(d);
        const btScalar b = m.dot(d);
        const btScalar cc = m.dot(m) - r * r;
        if (cc <= 0 || a <= 0) return;  // inside, or no ray
        const btScalar disc = b * b - a * cc;
        if (disc < 0) return;
        // The smaller root is the entry point. The start is outside, so a negative value means the
        // sphere lies behind.
        const btScalar t = (-b - std::sqrt(disc)) / a;
        if (t < 0 || t > 1) return;
        offer(obj, t, (from_ + d * t - c).normalized());
    }

    void testGeneral(const btCollisionObject* obj, const btCollisionShape* shape, const btTransform& xf) {
        btCollisionWorld::ClosestRayResultCallback cb(from_, to_);
        // Starting from the best fraction so far lets Bullet drop farther hits. It measures along
        // the same segment, so its result compares directly with the exact tests.
        cb.m_closestHitFraction = result.fraction;
        btTransform a, b;
        a.setIdentity();
        b.setIdentity();
        a.setOrigin(from_);
        b.setOrigin(to_);
        btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(obj), shape, xf, cb);
        if (cb.hasHit()) offer(obj, cb.m_closestHitFraction, cb.m_hitNormalWorld.normalized());
    }

    btVector3 from_, to_;
    const RayFilter& filter_;
};

// Keeps the solid objects whose broadphase box meets the query box, in the broadphase's order,
// with their shapes' poses: a car's four wheels test the same shapes, which stand still during
// the vehicles' turn in a step.
class Gatherer : public btBroadphaseAabbCallback {
public:
    Gatherer(std::vector<NearbyObjects::Near>& out, std::vector<NearbyObjects::Piece>& pieces, const RayFilter& filter)
        : out_(out), pieces_(pieces), filter_(filter) {}
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Unlike ClosestRay, this calls the filter unchecked, so gather() needs one that is not
        // empty.
        if (!filter_(*obj)) return true;
        // The tree's own leaf box is what the broadphase's ray walk tests, and it may be larger
        // than the object's exact bounds. The cast holds because gather() takes a
        // btDbvtBroadphase.
        const btDbvtVolume& box = static_cast<const btDbvtProxy*>(proxy)->leaf->volume;
        // An index is stored because pieces_ may reallocate while it grows, which would break a
        // pointer.
        const std::size_t first = pieces_.size();
        lay(obj->getCollisionShape(), obj->getWorldTransform());
        out_.push_back({obj, {box.Mins(), box.Maxs()}, first, pieces_.size() - first});
        return true;
    }

private:
    // Compound children as ClosestRay::test walks them.
    void lay(const btCollisionShape* shape, const btTransform& xf) {
        if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                lay(compound->getChildShape(i), xf * compound->getChildTransform(i));
            return;
        }
        const bool box = shape->getShapeType() == BOX_SHAPE_PROXYTYPE;
        // Only testBox reads the inverse, so other shapes skip the work and store the pose as a
        // filler.
        pieces_.push_back({shape, xf, box ? xf.inverse() : xf});
    }

    std::vector<NearbyObjects::Near>& out_;
    std::vector<NearbyObjects::Piece>& pieces_;
    const RayFilter& filter_;
};

// Whatever a bound that only just touches the rays gives after rounding, it is in the box.
constexpr btScalar kGatherMargin = 0.01f;

}  // namespace

RayResult castRay(btCollisionWorld& world, const btVector3& from, const btVector3& to, const RayFilter& filter) {
    ClosestRay ray(from, to, &filter);
    world.getBroadphase()->rayTest(from, to, ray);
    return ray.result;
}

void NearbyObjects::gather(btDbvtBroadphase& broadphase, const btVector3& boxMin, const btVector3& boxMax,
                           const RayFilter& filter) {
    // Clearing keeps the capacity, so repeated gathering can reuse the memory.
    objects_.clear();
    pieces_.clear();
    Gatherer gatherer(objects_, pieces_, filter);
    const btVector3 margin(kGatherMargin, kGatherMargin, kGatherMargin);
    broadphase.aabbTest(boxMin - margin, boxMax + margin, gatherer);
    // The box is remembered without the margin, so covers() promises no more than was asked for.
    min_ = boxMin;
    max_ = boxMax;
    gathered_ = true;
}

bool NearbyObjects::covers(const btVector3& from, const btVector3& to) const {
    if (!gathered_) return false;
    // A box is convex, so having both ends inside puts the whole segment inside.
    for (int i = 0; i < 3; ++i)
        if (std::min(from[i], to[i]) < min_[i] || std::max(from[i], to[i]) > max_[i]) return false;
    return true;
}

RayResult NearbyObjects::castRay(const btVector3& from, const btVector3& to) const {
    // No filter is passed, as gather() has already applied it.
    ClosestRay ray(from, to, nullptr);
    for (const Near& n : objects_) {
        // The broadphase's own test of a ray against a box, with its inputs.
        btScalar tmin = 1.0f;
        // Passing the bounds only admits an object; its pieces decide whether there is a hit.
        if (btRayAabb2(from, ray.m_rayDirectionInverse, ray.m_signs, n.bounds, tmin, 0.0f, ray.m_lambda_max))
            ray.offer(n.object, pieces_.data() + n.firstPiece, n.pieceCount);
    }
    return ray.result;
}

}  // namespace revline::physics::detail
