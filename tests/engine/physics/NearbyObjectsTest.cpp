/*
 * Checks that rays cast against a small gathered set of objects give exactly what rays through the
 * whole physics world give. gather() collects the objects around a box that pass a filter,
 * covers() tells whether a ray stays within that box, and castRay() then answers from the gathered
 * set alone. Ask covers() first: the set cannot answer for places outside its box.
 */
#include "engine/physics/detail/ExactRaycast.h"

#include <cstdint>

#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace revline::physics {
namespace {

using detail::NearbyObjects;
using detail::RayResult;

// Kerb-like boxes side by side with level tops, a tilted slab, a ball, a compound, a rolling ball and a
// trigger, over a ground.
void buildYard(PhysicsWorld& world) {
    test::addGround(world);
    auto add = [&](ShapeDesc shape, glm::vec3 position, glm::quat rotation = glm::quat(1, 0, 0, 0)) {
        BodyDesc d;
        d.type = BodyType::Static;
        d.shape = std::move(shape);
        d.position = position;
        d.rotation = rotation;
        world.createBody(d);
    };
    // Six boxes one metre wide, centred from x = -2.5 to 2.5, so they meet at whole values of x
    // with their tops level at 0.3.
    for (int i = 0; i < 6; ++i) add(ShapeDesc::box({0.5f, 0.15f, 0.5f}), {-2.5f + float(i), 0.15f, 0.0f});
    add(ShapeDesc::box({1.0f, 0.1f, 2.0f}), {0.0f, 0.3f, 2.5f}, glm::angleAxis(0.2f, glm::vec3(1, 0, 0)));
    add(ShapeDesc::sphere(0.4f), {1.5f, 0.4f, -1.5f});
    add(ShapeDesc::compound({ChildShape{ShapeDesc::box({0.3f, 0.3f, 0.3f}), glm::vec3(-1.5f, 0.3f, -1.5f)},
                             ChildShape{ShapeDesc::capsule(0.2f, 1.0f), glm::vec3(-0.5f, 0.5f, -1.5f)}}),
        {0.0f, 0.0f, 0.0f});
    BodyDesc ball;
    ball.shape = ShapeDesc::sphere(0.3f);
    ball.position = {2.5f, 0.3f, 3.5f};
    world.createBody(ball);  // moving things stay in the broadphase's other set
    TriggerDesc zone;
    zone.shape = ShapeDesc::box({1.0f, 1.0f, 1.0f});
    zone.position = {-2.0f, 0.5f, 3.0f};
    world.createTrigger(zone);
    test::run(world, 0.2f);  // still things settle into the broadphase's fixed set
}

bool same(const RayResult& a, const RayResult& b) {
    // Compared without tolerance. At a seam two boxes can be hit at the same distance, and the
    // object shows whether both casts settled on the same one.
    return a.object == b.object && a.fraction == b.fraction && a.normal == b.normal;
}

TEST(NearbyObjects, EveryRayInTheBoxGivesWhatTheWholeWorldGives) {
    PhysicsWorld world;
    buildYard(world);
    btCollisionWorld& bullet = world.impl().world;
    // The same filter goes to gather() and to the whole-world cast; the results can be compared
    // only if both look at the same kind of objects.
    const detail::RayFilter solid = [](const btCollisionObject& o) { return o.hasContactResponse(); };
    NearbyObjects nearby;
    // Large enough for all the rays below: with the tilt they span x from -3 to 3.3, z from -3.3
    // to 4.5 and y from -0.5 to 1.5.
    const btVector3 lo(-3.5f, -1.0f, -3.5f), hi(3.5f, 2.0f, 5.0f);
    nearby.gather(world.impl().broadphase, lo, hi, solid);
    int rays = 0, hits = 0;
    // Straight down on a grid that also lands exactly on the seams between the boxes.
    for (float x = -3.0f; x <= 3.0f; x += 0.25f)
        for (float z = -3.0f; z <= 4.5f; z += 0.25f)
            for (float tilt : {0.0f, 0.3f}) {
                const btVector3 from(x, 1.5f, z), to(x + tilt, -0.5f, z - tilt);
                ASSERT_TRUE(nearby.covers(from, to));
                const RayResult near = nearby.castRay(from, to);
                const RayResult all = detail::castRay(bullet, from, to, solid);
                ASSERT_TRUE(same(near, all)) << "ray from " << x << ", " << z << " tilt " << tilt;
                ++rays;
                // Counted so that the test cannot pass with both casts missing every time.
                hits += all.hit() ? 1 : 0;
            }
    EXPECT_EQ(hits, rays);  // the ground is under every one
    // Starts inside the box but ends at z = 6, past its edge at 5, and a ray has to lie inside as
    // a whole.
    EXPECT_FALSE(nearby.covers(btVector3(0, 1, 0), btVector3(0, 1, 6)));
}

TEST(NearbyObjects, KeepsOnlyWhatTheFilterTakesAndNothingOnceForgotten) {
    PhysicsWorld world;
    buildYard(world);
    NearbyObjects nearby;
    nearby.gather(world.impl().broadphase, btVector3(-1, -1, -1), btVector3(1, 2, 1),
                  [](const btCollisionObject&) { return false; });
    // The ground and the kerb boxes lie under this ray, so a miss can only come from the filter
    // turning everything down.
    EXPECT_FALSE(nearby.castRay(btVector3(0, 1, 0), btVector3(0, -0.5f, 0)).hit());
    // After this even a ray within the old box is not covered, which tells a caller to gather
    // again.
    nearby.forget();
    EXPECT_FALSE(nearby.covers(btVector3(0, 1, 0), btVector3(0, -0.5f, 0)));
}

}  // namespace
}  // namespace revline::physics
