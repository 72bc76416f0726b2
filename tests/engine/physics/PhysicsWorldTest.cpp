/*
 * Builds small scenes straight on a PhysicsWorld, with no engine around it, and checks what the
 * world reports back: contact events, resting heights, velocities, handles, ray hits and which
 * bodies sleep. A scene is made of descriptors turned into handles, then advanced either by run()
 * or by a loop of step() calls. Where the course of a contact matters, a PairLog picks one pair's
 * events out of the world after a step and shape() turns the phases into a short string to
 * compare. Worlds are not shared between scenes, so handles, slots and events start afresh.
 */
#include "engine/physics/PhysicsWorld.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

namespace revline::physics {
namespace {

using test::addGround;
using test::kStep;
using test::run;

// Records the phases seen for one pair across steps.
struct PairLog {
    // The order of the two does not matter: take() matches the pair either way round.
    PhysicsHandle x, y;
    std::vector<ContactPhase> phases;
    std::vector<ContactEvent> events;

    // Call it once after a step. contactEvents() holds the events of the latest step, so a step
    // not taken leaves no trace in the log, and taking twice would log the same event twice.
    void take(const PhysicsWorld& world) {
        for (const ContactEvent& e : world.contactEvents()) {
            // The world may name the pair in either order. Tests that read a velocity, a normal or
            // a user id must therefore look at which side is a before they use it.
            if ((e.a == x && e.b == y) || (e.a == y && e.b == x)) {
                phases.push_back(e.phase);
                events.push_back(e);
            }
        }
    }
};

// Collapses runs of Stay so the order reads at a glance: "B S E".
std::string shape(const std::vector<ContactPhase>& phases) {
    // Begin, Stay, Stay, Stay, End gives "B S E". Repeats of Begin or End are kept, so a pair that
    // entered twice would show as "B B" or "B S E B" and fail the comparison.
    std::string out;
    for (ContactPhase p : phases) {
        const char c = p == ContactPhase::Begin ? 'B' : p == ContactPhase::Stay ? 'S' : 'E';
        if (c == 'S' && !out.empty() && out.back() == 'S') continue;
        if (!out.empty()) out += ' ';
        out += c;
    }
    return out;
}

// `half` is measured from the centre, so {1, 1, 1} makes a volume two metres wide. The default id
// differs from addBall's, which lets a test tell from the user ids which side of an event is
// which.
PhysicsHandle addTrigger(PhysicsWorld& world, glm::vec3 at, glm::vec3 half, std::uint64_t id = 100) {
    TriggerDesc t;
    t.shape = ShapeDesc::box(half);
    t.position = at;
    t.userId = id;
    return world.createTrigger(t);
}

// The mass is always 2; the other properties not set here keep the descriptor's defaults. Turning
// gravity off leaves a ball hanging where it is put, so a test can place it without a floor.
PhysicsHandle addBall(PhysicsWorld& world, glm::vec3 at, float radius = 0.5f, BodyType type = BodyType::Dynamic,
                      bool gravity = true, std::uint64_t id = 7) {
    BodyDesc b;
    b.type = type;
    b.shape = ShapeDesc::sphere(radius);
    b.position = at;
    b.useGravity = gravity;
    b.mass = 2.0f;
    b.userId = id;
    return world.createBody(b);
}

// The ball covers 0.1 m a step, from x = -5 to about x = 10 in 150 steps, and so passes right
// through the volume between -1 and 1. Both ways of moving it follow the same path and must give
// the same events.
TEST(PhysicsWorldTriggers, BodyDrivenThroughVolumeEntersStaysAndExitsOnce) {
    enum class Drive { Velocity, Kinematic };
    for (Drive drive : {Drive::Velocity, Drive::Kinematic}) {
        SCOPED_TRACE(drive == Drive::Velocity ? "dynamic body" : "kinematic body");
        PhysicsWorld world;
        const PhysicsHandle trigger = addTrigger(world, {0, 0, 0}, {1, 1, 1});
        const BodyType type = drive == Drive::Velocity ? BodyType::Dynamic : BodyType::Kinematic;
        const PhysicsHandle ball = addBall(world, {-5, 0, 0}, 0.5f, type, false);
        if (drive == Drive::Velocity) world.setLinearVelocity(ball, {5, 0, 0});

        PairLog log{trigger, ball, {}, {}};
        int insideSteps = 0;
        for (int i = 0; i < 150; ++i) {
            // The target is worked out from the step number, not added up, and has to be set
            // before the step that is to carry the body there.
            if (drive == Drive::Kinematic)
                world.moveKinematic(ball, {-5.0f + 5.0f * kStep * float(i + 1), 0, 0}, glm::quat(1, 0, 0, 0));
            world.step(kStep);
            log.take(world);
            const float x = world.position(ball).x;
            // The ball touches the volume up to 1.5 from its centre; 1.4 leaves out the steps at
            // the very edge. That still makes more than twenty steps inside, well over the ten
            // asked for below.
            if (std::abs(x) < 1.4f) ++insideSteps;  // centre within the box grown by the radius
            // Contacts are found from the poses the step started with: one step of travel late.
            if (!log.phases.empty() && log.phases.back() != ContactPhase::End) {
                // The limit is 1.5 plus two steps of travel, 1.7 in all: one step for the lateness
                // and one to spare.
                EXPECT_LT(std::abs(x), 1.5f + 2.0f * 5.0f * kStep) << "reported inside at x=" << x;
            }
        }
        // One B and one E also mean that the pair never flickered at the border.
        EXPECT_EQ(shape(log.phases), "B S E");
        EXPECT_GT(insideSteps, 10);
        ASSERT_FALSE(log.events.empty());
        EXPECT_TRUE(log.events.front().trigger);
        // A trigger's events carry no contact points, so code that handles both kinds must not
        // read the first point unasked.
        EXPECT_TRUE(log.events.front().points.empty());
        const ContactEvent& first = log.events.front();
        // userA belongs to a and userB to b, whichever way round the pair came.
        EXPECT_EQ(first.a == trigger ? first.userA : first.userB, 100u);
        EXPECT_EQ(first.a == ball ? first.userA : first.userB, 7u);
        EXPECT_TRUE(world.overlaps(trigger).empty());
        EXPECT_GT(world.position(ball).x, 5.0f);  // triggers never push
    }
}

TEST(PhysicsWorldTriggers, BodyRemovedInsideGetsNoFurtherEvents) {
    PhysicsWorld world;
    const PhysicsHandle trigger = addTrigger(world, {0, 0, 0}, {2, 2, 2});
    // Without gravity the ball stays in the middle of the volume, so no End can come from its
    // moving out.
    const PhysicsHandle ball = addBall(world, {0, 0, 0}, 0.5f, BodyType::Dynamic, false);
    PairLog log{trigger, ball, {}, {}};
    for (int i = 0; i < 5; ++i) {
        world.step(kStep);
        log.take(world);
    }
    EXPECT_EQ(shape(log.phases), "B S");
    EXPECT_EQ(world.overlaps(trigger), std::vector<PhysicsHandle>{ball});

    // Remove it while its events are still being read: they name a dead handle now.
    for (const ContactEvent& e : world.contactEvents())
        if (e.a == ball || e.b == ball) world.destroy(ball);
    // The handle dies at once, but the event list is left as it was until the next step. That is
    // what makes it possible to destroy a body inside a loop over the events, and why readers must
    // ask alive() before using a handle from them.
    EXPECT_FALSE(world.alive(ball));
    bool sawDead = false;
    for (const ContactEvent& e : world.contactEvents()) sawDead |= !world.alive(e.a) || !world.alive(e.b);
    EXPECT_TRUE(sawDead);

    // A newcomer may take the freed slot; it must not inherit the old pair.
    const PhysicsHandle other = addBall(world, {30, 0, 0}, 0.5f, BodyType::Dynamic, false);
    EXPECT_NE(other, ball);
    // The log still looks for the old handle, so any phase added from here on would come from the
    // dead pair.
    const std::size_t before = log.phases.size();
    for (int i = 0; i < 20; ++i) {
        world.step(kStep);
        log.take(world);
        for (const ContactEvent& e : world.contactEvents()) {
            EXPECT_NE(e.a, ball);
            EXPECT_NE(e.b, ball);
        }
    }
    // Not even an End arrives for a destroyed body. Whoever keeps count of what is inside a
    // trigger has to drop the body itself.
    EXPECT_EQ(log.phases.size(), before);
    EXPECT_TRUE(world.overlaps(trigger).empty());
}

TEST(PhysicsWorldTriggers, FixedTriggerIgnoresStaticGeometryUnlessAsked) {
    for (bool detectStatic : {false, true}) {
        PhysicsWorld world;
        const PhysicsHandle ground = addGround(world);
        TriggerDesc t;
        t.shape = ShapeDesc::box({1, 1, 1});
        // The volume reaches from y = -0.5 to 1.5 and so cuts into the ground whichever way
        // detectStatic is set; the flag alone decides whether the overlap is listed.
        t.position = {0, 0.5f, 0};
        t.detectStatic = detectStatic;
        const PhysicsHandle trigger = world.createTrigger(t);
        world.step(kStep);
        EXPECT_EQ(world.overlaps(trigger).size(), detectStatic ? 1u : 0u);
        if (detectStatic) {
            EXPECT_EQ(world.overlaps(trigger).front(), ground);
        }
    }
}

// The first event must carry the speed from before the impact was resolved. Afterwards the ball is
// nearly still, and a reader could not tell a hard landing from a soft one.
TEST(PhysicsWorldCollisions, DroppedBallReportsImpactVelocityAndNormal) {
    PhysicsWorld world;
    const PhysicsHandle ground = addGround(world);
    const float dropHeight = 5.0f;
    const PhysicsHandle ball = addBall(world, {0, 0.5f + dropHeight, 0});
    PairLog log{ground, ball, {}, {}};
    for (int i = 0; i < 200; ++i) {
        world.step(kStep);
        log.take(world);
    }
    ASSERT_FALSE(log.events.empty());
    const ContactEvent& hit = log.events.front();
    EXPECT_EQ(hit.phase, ContactPhase::Begin);
    EXPECT_FALSE(hit.trigger);
    ASSERT_FALSE(hit.points.empty());

    // Velocity of the ball as seen from the ground, at the moment they met.
    const glm::vec3 ballRelative = hit.a == ground ? hit.relativeVelocity : -hit.relativeVelocity;
    // A fall of 5 m ends at about 9.9 m/s. Gravity adds some 0.2 m/s a step, so the moment of
    // contact cannot be met exactly; five percent, about 0.5 m/s, allows for that. The sign flip
    // above is needed because relativeVelocity is b's velocity as seen from a.
    const float expected = std::sqrt(2.0f * 9.81f * dropHeight);
    EXPECT_NEAR(ballRelative.y, -expected, 0.05f * expected);
    EXPECT_NEAR(ballRelative.x, 0.0f, 1e-3f);

    // Normals point from b toward a; the point lies on the ground's top face.
    const glm::vec3 towardA = hit.a == ground ? glm::vec3(0, -1, 0) : glm::vec3(0, 1, 0);
    for (const ContactPoint& p : hit.points) {
        // Above 0.99 the normal is within about eight degrees of straight up or down.
        EXPECT_GT(glm::dot(p.normal, towardA), 0.99f);
        EXPECT_NEAR(p.position.y, 0.0f, 0.1f);
    }
    // Resting afterwards: still touching, barely moving.
    EXPECT_EQ(log.phases.back(), ContactPhase::Stay);
    EXPECT_LT(glm::length(log.events.back().relativeVelocity), 0.3f);
    EXPECT_NEAR(world.position(ball).y, 0.5f, 0.05f);
}

// The world keeps room for a few dozen contacts; a pile of touching things takes more from the heap.
TEST(PhysicsWorldCollisions, MoreContactsThanTheWorldKeepsRoomFor) {
    // The balls are one metre across and stand 1.5 m apart in 12 columns and 10 rows. They touch
    // the ground but not one another, which makes exactly 120 pairs.
    PhysicsWorld world;
    const PhysicsHandle ground = addGround(world);
    std::vector<PhysicsHandle> balls;
    for (int i = 0; i < 120; ++i)
        balls.push_back(addBall(world, {float(i % 12) * 1.5f, 0.5f, float(i / 12) * 1.5f}, 0.5f, BodyType::Dynamic,
                                true, 10 + std::uint64_t(i)));
    run(world, 0.5f);
    // Counts pairs in Stay alone, so a contact that has just begun or is ending does not add to
    // the number.
    auto touchingGround = [&] {
        int n = 0;
        for (const ContactEvent& e : world.contactEvents())
            if ((e.a == ground || e.b == ground) && e.phase == ContactPhase::Stay) ++n;
        return n;
    };
    EXPECT_EQ(touchingGround(), 120);
    for (PhysicsHandle b : balls) EXPECT_NEAR(world.position(b).y, 0.5f, 0.05f);

    // Every second ball goes, which leaves 60. Their contacts must leave the list without
    // disturbing those of the balls that remain.
    for (std::size_t i = 0; i < balls.size(); i += 2) world.destroy(balls[i]);
    world.step(kStep);
    world.step(kStep);
    EXPECT_EQ(touchingGround(), 60);
}

TEST(PhysicsWorldCollisions, BallLeavingGroundEndsContact) {
    PhysicsWorld world;
    const PhysicsHandle ground = addGround(world);
    const PhysicsHandle ball = addBall(world, {0, 0.5f, 0});
    PairLog log{ground, ball, {}, {}};
    // These steps are not logged, so the Begin goes by unseen; the take() that follows finds the
    // contact already in Stay. That is why the expected shape starts with S.
    run(world, 0.5f);
    log.take(world);
    // At 8 m/s upward the ball is in the air for about 1.6 s. The 30 steps below last 0.6 s, so it
    // cannot land again and add a second Begin.
    world.setLinearVelocity(ball, {0, 8, 0});
    for (int i = 0; i < 30; ++i) {
        world.step(kStep);
        log.take(world);
    }
    EXPECT_EQ(shape(log.phases), "S E");
}

TEST(PhysicsWorldShapes, ThingsComeToRestOnEveryKindOfGround) {
    // Nine samples two metres apart span 16 m, counted from the first sample and not from the
    // middle. The case below therefore puts the field at -8, -8 so that it surrounds the ball at
    // 1, 1.
    auto flatField = [] {
        auto f = std::make_shared<HeightFieldData>();
        f->columns = 9;
        f->rows = 9;
        f->cellSize = {2.0f, 2.0f};
        f->heights.assign(81, 1.5f);
        f->heights[0] = 0.0f;  // a low corner far from the ball keeps the bounds honest
        return f;
    };
    auto quad = [] {
        auto m = std::make_shared<TriangleMeshData>();
        m->vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
        // Both triangles are wound so that their normals, by the right-hand rule, point up toward
        // the falling ball.
        m->indices = {0, 2, 1, 0, 3, 2};
        return m;
    };
    // restY is the height of the faller's centre at rest, not of its underside.
    struct Case {
        const char* name;
        ShapeDesc ground;
        glm::vec3 groundAt;
        ShapeDesc faller;
        glm::vec3 dropAt;
        float restY;
    };
    // restY is the top of the ground plus half the faller's height. For the compound, the body at
    // -1, the child's offset of 2 and its half height of 1 put the top at 2, and the ball's radius
    // makes 2.5. The capsule's 2.0 is its whole height, caps included, so it rests at 1.0. box()
    // takes half extents and boxSize() full ones, which is why {10, 1, 10} and {20, 2, 20} give
    // the same ground.
    const std::vector<Case> cases = {
        {"sphere on box", ShapeDesc::box({10, 1, 10}), {0, -1, 0}, ShapeDesc::sphere(0.5f), {0, 3, 0}, 0.5f},
        {"box on box by size",
         ShapeDesc::boxSize({20, 2, 20}),
         {0, -1, 0},
         ShapeDesc::boxSize({1, 1, 1}),
         {0, 3, 0},
         0.5f},
        {"standing capsule", ShapeDesc::box({10, 1, 10}), {0, -1, 0}, ShapeDesc::capsule(0.3f, 2.0f), {0, 3, 0}, 1.0f},
        {"sphere on triangle mesh",
         ShapeDesc::triangleMesh(quad()),
         {0, 1, 0},
         ShapeDesc::sphere(0.5f),
         {0, 4, 0},
         1.5f},
        {"sphere on height field",
         ShapeDesc::heightFieldShape(flatField()),
         {-8, 0, -8},
         ShapeDesc::sphere(0.5f),
         {1, 4, 1},
         2.0f},
        {"sphere on offset compound child",
         ShapeDesc::compound({ChildShape{ShapeDesc::box({10, 1, 10}), {0, 2, 0}, glm::quat(1, 0, 0, 0)}}),
         {0, -1, 0},
         ShapeDesc::sphere(0.5f),
         {0, 5, 0},
         2.5f},
        {"mesh hull falling on box",
         ShapeDesc::box({10, 1, 10}),
         {0, -1, 0},
         ShapeDesc::triangleMesh(
             std::make_shared<TriangleMeshData>(TriangleMeshData{{{-0.5f, -0.5f, -0.5f},
                                                                  {0.5f, -0.5f, -0.5f},
                                                                  {0.5f, -0.5f, 0.5f},
                                                                  {-0.5f, -0.5f, 0.5f},
                                                                  {-0.5f, 0.5f, -0.5f},
                                                                  {0.5f, 0.5f, -0.5f},
                                                                  {0.5f, 0.5f, 0.5f},
                                                                  {-0.5f, 0.5f, 0.5f}},
                                                                 {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6}})),
         {0, 3, 0},
         0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        BodyDesc g;
        g.type = BodyType::Static;
        g.shape = c.ground;
        g.position = c.groundAt;
        world.createBody(g);
        // The type is left alone here: a descriptor makes a dynamic body unless told otherwise.
        BodyDesc f;
        f.shape = c.faller;
        f.position = c.dropAt;
        // Strong angular drag takes the roll out of the round shapes, so that they are nearly
        // still when the speed is checked after four seconds.
        f.angularDrag = 5.0f;
        const PhysicsHandle body = world.createBody(f);
        run(world, 4.0f);
        EXPECT_NEAR(world.position(body).y, c.restY, 0.06f);
        EXPECT_LT(glm::length(world.linearVelocity(body)), 0.05f);
    }
}

TEST(PhysicsWorldBodies, DragGravityAndBodyTypes) {
    PhysicsWorld world;
    // A round 10 in place of the default keeps the expected heights below easy to work out.
    world.setGravity({0, -10, 0});
    EXPECT_EQ(world.gravity(), glm::vec3(0, -10, 0));

    const PhysicsHandle floating = addBall(world, {0, 10, 0}, 0.5f, BodyType::Dynamic, false);
    const PhysicsHandle falling = addBall(world, {5, 10, 0});
    const PhysicsHandle dragged = addBall(world, {10, 10, 0}, 0.5f, BodyType::Dynamic, false);
    world.setDrag(dragged, 1.0f);
    world.setLinearVelocity(dragged, {4, 0, 0});
    const PhysicsHandle kinematic = addBall(world, {15, 10, 0}, 0.5f, BodyType::Kinematic);
    run(world, 1.0f);

    EXPECT_FLOAT_EQ(world.position(floating).y, 10.0f);
    // The formula gives a fall of 5 m. Fifty steps that change the velocity before the position
    // give 5.1 m, which the tolerance has to let through.
    EXPECT_NEAR(world.position(falling).y, 10.0f - 0.5f * 10.0f * 1.0f, 0.15f);
    // Drag divides the velocity by 1 + drag * step once a step. After 50 steps 4 m/s has become
    // about 1.486; a smooth exponential would give 1.472, which this tolerance tells apart.
    EXPECT_NEAR(world.linearVelocity(dragged).x, 4.0f * std::pow(1.0f / (1.0f + kStep), 50.0f), 1e-3f);
    // This ball was made with gravity on: a kinematic body ignores it and stays where it was put.
    EXPECT_FLOAT_EQ(world.position(kinematic).y, 10.0f);

    // Both balls have hung still for a second. The changes must take hold on bodies that are
    // already in the world, and half a second of falling, about 1.3 m, brings each below 9.
    world.setUseGravity(floating, true);
    world.setBodyType(kinematic, BodyType::Dynamic);
    run(world, 0.5f);
    EXPECT_LT(world.position(floating).y, 9.0f);
    EXPECT_LT(world.position(kinematic).y, 9.0f);
    // The ball is falling at this point; becoming static must stop it at once and not let it coast
    // on.
    world.setBodyType(kinematic, BodyType::Static);
    const float y = world.position(kinematic).y;
    run(world, 0.5f);
    EXPECT_FLOAT_EQ(world.position(kinematic).y, y);
}

// The wall's front starts at x = -2.5 and the crate's near side is at -0.5, so they meet after
// about 40 steps. The wall then goes on to x = 2, carrying the crate well past the 1.0 asked for.
TEST(PhysicsWorldBodies, KinematicBodyPushesDynamicOnes) {
    PhysicsWorld world;
    addGround(world);
    BodyDesc pusher;
    pusher.type = BodyType::Kinematic;
    pusher.shape = ShapeDesc::box({0.5f, 1, 2});
    pusher.position = {-3, 1, 0};
    const PhysicsHandle wall = world.createBody(pusher);
    BodyDesc crate;
    crate.shape = ShapeDesc::box({0.5f, 0.5f, 0.5f});
    crate.position = {0, 0.5f, 0};
    const PhysicsHandle box = world.createBody(crate);
    PairLog log{wall, box, {}, {}};
    for (int i = 1; i <= 100; ++i) {
        // The body gets its speed from the distance to the target: 0.05 m in a step of 0.02 s is
        // 2.5 m/s. Contacts report that speed, which a jump by setPose would not give.
        world.moveKinematic(wall, {-3.0f + 0.05f * float(i), 1, 0}, glm::quat(1, 0, 0, 0));
        world.step(kStep);
        log.take(world);
    }
    EXPECT_GT(world.position(box).x, 1.0f);
    ASSERT_FALSE(log.events.empty());
    EXPECT_EQ(log.phases.front(), ContactPhase::Begin);
    // The wall sweeps at 2.5 m/s; the crate started at rest.
    const glm::vec3 rel =
        log.events.front().a == wall ? log.events.front().relativeVelocity : -log.events.front().relativeVelocity;
    // Seen from the wall, the resting crate comes toward it, hence the minus sign.
    EXPECT_NEAR(rel.x, -2.5f, 0.3f);
}

TEST(PhysicsWorldBodies, TeleportAndStaleHandles) {
    PhysicsWorld world;
    const PhysicsHandle ball = addBall(world, {0, 0, 0}, 0.5f, BodyType::Dynamic, false);
    const glm::quat turned = glm::angleAxis(1.0f, glm::vec3(0, 1, 0));
    // setPose puts the body there without giving it a velocity. With gravity off, a step
    // afterwards must leave the position exactly as set.
    world.setPose(ball, {3, 4, 5}, turned);
    world.step(kStep);
    EXPECT_EQ(world.position(ball), glm::vec3(3, 4, 5));
    // A quaternion and its negative are the same rotation, so the sign of the dot product says
    // nothing.
    EXPECT_NEAR(std::abs(glm::dot(world.rotation(ball), turned)), 1.0f, 1e-5f);
    EXPECT_EQ(world.linearVelocity(ball), glm::vec3(0.0f));
    EXPECT_EQ(world.objectCount(), 1u);

    world.destroy(ball);
    EXPECT_FALSE(world.alive(ball));
    EXPECT_EQ(world.objectCount(), 0u);
    world.setLinearVelocity(ball, {1, 1, 1});  // no effect, no crash
    world.destroy(ball);
    // A dead handle reads as user id 0, so 0 is no use as an id for a real thing.
    EXPECT_EQ(world.userId(ball), 0u);
    const PhysicsHandle next = addBall(world, {0, 0, 0});
    // The slot is used again, but with another generation. Comparing the index alone would take
    // the new ball for the old one; both parts together keep the stale handle dead.
    EXPECT_EQ(next.index, ball.index);
    EXPECT_NE(next.generation, ball.generation);
    EXPECT_FALSE(world.alive(ball));
    EXPECT_FALSE(world.alive(PhysicsHandle{}));
}

// A map's worth of props in one call: the same slots, ids and places as one call each.
TEST(PhysicsWorldBodies, ManyBodiesAtOnceAreWhatOneAtATimeMakes) {
    std::vector<BodyDesc> props;
    for (int i = 0; i < 3000; ++i) {
        BodyDesc d;
        d.type = BodyType::Static;
        d.shape = ShapeDesc::box({0.5f, 0.5f, 0.5f});
        d.position = {float(i % 60) * 2.0f, 0.5f, float(i / 60) * 2.0f};
        d.userId = 1000 + std::uint64_t(i);
        props.push_back(d);
    }
    // Both worlds start empty, so the handles can be compared whole, slot and generation alike.
    PhysicsWorld single, batch;
    std::vector<PhysicsHandle> one;
    for (const BodyDesc& d : props) one.push_back(single.createBody(d));
    const std::vector<PhysicsHandle> all = batch.createBodies(props);
    ASSERT_EQ(all, one);
    EXPECT_EQ(batch.objectCount(), props.size());
    for (std::size_t i = 0; i < props.size(); ++i) {
        // No step has been taken since the props were made: rays must find them straight away. The
        // ray starts 5 m above a prop's centre and meets its top at y = 1.
        const auto hit = batch.raycast(props[i].position + glm::vec3(0, 5, 0), {0, -1, 0}, 10);
        ASSERT_TRUE(hit) << i;
        EXPECT_EQ(hit->handle, all[i]);
        EXPECT_EQ(hit->userId, props[i].userId);
        EXPECT_NEAR(hit->point.y, 1.0f, 1e-4f);
    }
    // The cubes are 1 m wide and 2 m apart, so the point 1, 1 lies in the middle of a gap half a
    // metre from the nearest ones.
    const auto between = batch.raycast({1, 5, 1}, {0, -1, 0}, 10);
    EXPECT_FALSE(between) << "nothing between the props";
}

TEST(PhysicsWorldQueries, RaycastHitsNearestSolidAndCanSeeTriggers) {
    PhysicsWorld world;
    const PhysicsHandle ground = addGround(world, 11);
    const PhysicsHandle trigger = addTrigger(world, {0, 3, 0}, {1, 1, 1}, 12);
    const PhysicsHandle ball = addBall(world, {0, 6, 0}, 0.5f, BodyType::Dynamic, false, 13);
    world.step(kStep);

    // Seen from y = 10 the ray meets the ball's top at 6.5, the trigger's at 4 and the ground at
    // 0. The first option lets triggers count and the second names one handle to pass over; with
    // both set the trigger hides the ground.
    struct Case {
        const char* name;
        RaycastOptions options;
        PhysicsHandle expected;
        float distance;
    };
    const std::vector<Case> cases = {
        {"nearest solid", {}, ball, 10.0f - 6.5f},
        {"skip the ball", {false, ball}, ground, 10.0f},
        {"triggers on", {true, ball}, trigger, 10.0f - 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The direction is two units long on purpose: distances must still come out in metres, not
        // in multiples of the direction.
        const auto hit = world.raycast({0, 10, 0}, {0, -2, 0}, 100.0f, c.options);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->handle, c.expected);
        EXPECT_EQ(hit->userId, world.userId(c.expected));
        EXPECT_NEAR(hit->distance, c.distance, 0.01f);
        EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
    }
    EXPECT_FALSE(world.raycast({0, 10, 0}, {0, 1, 0}, 100.0f).has_value());
    // The ball is 3.5 m away, so a ray of 2 m must end before it.
    EXPECT_FALSE(world.raycast({0, 10, 0}, {0, -1, 0}, 2.0f).has_value());
}

namespace sleeping {

// A crate settled on a static shelf above the ground, long enough to fall asleep.
struct Shelf {
    // The shelf's top is at y = 1 and the crate's half height is 0.5, so the crate starts exactly
    // at rest and has three seconds to fall asleep. Tests still assert that it did, since what
    // follows would prove nothing with an awake crate.
    Shelf() {
        addGround(world);
        BodyDesc shelfDesc;
        shelfDesc.type = BodyType::Static;
        shelfDesc.shape = ShapeDesc::box({1, 0.5f, 1});
        shelfDesc.position = {0, 0.5f, 0};
        shelf = world.createBody(shelfDesc);
        BodyDesc crateDesc;
        crateDesc.shape = ShapeDesc::box({0.5f, 0.5f, 0.5f});
        crateDesc.position = {0, 1.5f, 0};
        crate = world.createBody(crateDesc);
        run(world, 3.0f);
    }
    PhysicsWorld world;
    PhysicsHandle shelf, crate;
};

TEST(PhysicsWorldSleeping, AStillBodySleepsWhereItRestsAndItsContactStays) {
    Shelf s;
    ASSERT_TRUE(s.world.asleep(s.crate));
    EXPECT_FALSE(s.world.asleep(s.shelf)) << "only moving bodies sleep";
    const glm::vec3 at = s.world.position(s.crate);
    EXPECT_NEAR(at.y, 1.5f, 0.01f);
    PairLog log{s.crate, s.shelf, {}, {}};
    for (int i = 0; i < 100; ++i) {
        s.world.step(kStep);
        log.take(s.world);
        // A sleeping body is left out of movedBodies(), so whoever copies poses from that list has
        // nothing to do for it.
        EXPECT_TRUE(s.world.movedBodies().empty());
    }
    EXPECT_EQ(s.world.position(s.crate), at);
    EXPECT_EQ(s.world.linearVelocity(s.crate), glm::vec3(0.0f));
    // The contact is reported once a step while the crate sleeps, always as Stay and with its
    // points unchanged. Code that counts on a Stay each step to know what is touching goes on
    // working.
    ASSERT_EQ(log.events.size(), 100u);
    EXPECT_EQ(shape(log.phases), "S");
    EXPECT_EQ(log.events.front().points.size(), log.events.back().points.size());
    EXPECT_EQ(log.events.back().points.front().position, log.events.front().points.front().position);

    // Turning sleeping off also wakes what is asleep already, by the next step at the latest.
    s.world.setSleeping(false);
    s.world.step(kStep);
    EXPECT_FALSE(s.world.asleep(s.crate));
    run(s.world, 3.0f);
    EXPECT_FALSE(s.world.asleep(s.crate)) << "with sleeping off nothing sleeps";
}

TEST(PhysicsWorldSleeping, WhatTouchesPushesChangesOrTakesAwayItsSupportWakesIt) {
    // A case wakes the crate unless it says otherwise, and falls is checked just where it is set.
    // act may step the world itself, as the kinematic case does.
    struct Case {
        const char* name;
        std::function<void(PhysicsWorld&, PhysicsHandle crate, PhysicsHandle shelf)> act;
        bool wakes = true;
        bool falls = false;  // off the shelf within two seconds
    };
    auto ballAbove = [](PhysicsWorld& w, PhysicsHandle, PhysicsHandle) { addBall(w, {0.2f, 3, 0}, 0.3f); };
    const Case cases[] = {
        {"an awake body lands on it", ballAbove},
        {"an impulse",
         [](PhysicsWorld& w, PhysicsHandle c, PhysicsHandle) {
             w.addImpulse(c, {0, 1, 0});
         }},
        {"a force",
         [](PhysicsWorld& w, PhysicsHandle c, PhysicsHandle) {
             w.addForce(c, {0, 30, 0});
         }},
        {"a torque",
         [](PhysicsWorld& w, PhysicsHandle c, PhysicsHandle) {
             w.addTorque(c, {0, 30, 0});
         }},
        {"a velocity",
         [](PhysicsWorld& w, PhysicsHandle c, PhysicsHandle) {
             w.setLinearVelocity(c, {3, 0, 0});
         },
         true, true},
        {"a spin",
         [](PhysicsWorld& w, PhysicsHandle c, PhysicsHandle) {
             w.setAngularVelocity(c, {0, 2, 0});
         }},
        {"placed",
         [](PhysicsWorld& w, PhysicsHandle c, PhysicsHandle) {
             w.setPose(c, {3, 2, 0}, {1, 0, 0, 0});
         },
         true, true},
        {"another mass", [](PhysicsWorld& w, PhysicsHandle c, PhysicsHandle) { w.setMass(c, 5); }},
        {"another drag", [](PhysicsWorld& w, PhysicsHandle c, PhysicsHandle) { w.setDrag(c, 1); }},
        {"gravity off for it", [](PhysicsWorld& w, PhysicsHandle c, PhysicsHandle) { w.setUseGravity(c, false); }},
        {"the world's gravity",
         [](PhysicsWorld& w, PhysicsHandle, PhysicsHandle) {
             w.setGravity({0, -5, 0});
         }},
        {"reshaped",
         [](PhysicsWorld& w, PhysicsHandle c, PhysicsHandle) {
             // The crate shrinks about its centre, so its underside is now at 1.25, a quarter
             // metre above the shelf. Asleep it would hang there.
             w.setShape(c, ShapeDesc::box({0.25f, 0.25f, 0.25f}));
         }},
        {"the shelf lowered",
         [](PhysicsWorld& w, PhysicsHandle, PhysicsHandle sh) {
             // The shelf's top goes from 1.0 to 0.7 and the crate follows to 1.2, just under the
             // 1.3 that counts as fallen.
             w.setPose(sh, {0, 0.2f, 0}, {1, 0, 0, 0});
         },
         true, true},
        {"the shelf made smaller",
         [](PhysicsWorld& w, PhysicsHandle, PhysicsHandle sh) {
             // Half the height is now 0.2 about the same centre, which puts the top at 0.7 as in
             // the case above.
             w.setShape(sh, ShapeDesc::box({1, 0.2f, 1}));
         },
         true, true},
        {"the shelf taken away", [](PhysicsWorld& w, PhysicsHandle, PhysicsHandle sh) { w.destroy(sh); }, true, true},
        {"the shelf made slippery", [](PhysicsWorld& w, PhysicsHandle, PhysicsHandle sh) { w.setFriction(sh, 0); }},
        {"a static block put against it",
         [](PhysicsWorld& w, PhysicsHandle, PhysicsHandle) {
             BodyDesc block;
             block.type = BodyType::Static;
             block.shape = ShapeDesc::box({0.5f, 0.5f, 0.5f});
             // The block begins at x = 0.3 and the crate ends at 0.5, so the two overlap by 0.2 m
             // and have to be pushed apart.
             block.position = {0.8f, 1.5f, 0};
             w.createBody(block);
         },
         true},
        {"a kinematic body sweeping into it",
         [](PhysicsWorld& w, PhysicsHandle, PhysicsHandle) {
             BodyDesc pusher;
             pusher.type = BodyType::Kinematic;
             pusher.shape = ShapeDesc::box({0.2f, 0.5f, 0.5f});
             pusher.position = {-1.0f, 1.5f, 0};
             const PhysicsHandle p = w.createBody(pusher);
             run(w, 2.5f);  // the pusher falls asleep too
             // The pusher's front moves from x = -0.8 to 1.7, past the shelf's edge at 1, and so
             // shoves the crate right off.
             for (int i = 1; i <= 50; ++i) {
                 w.moveKinematic(p, {-1.0f + 0.05f * float(i), 1.5f, 0}, {1, 0, 0, 0});
                 w.step(kStep);
             }
         },
         true, true},
        {"a push of nothing", [](PhysicsWorld& w, PhysicsHandle c, PhysicsHandle) { w.addImpulse(c, glm::vec3(0)); },
         false},
        {"its own velocity again",
         [](PhysicsWorld& w, PhysicsHandle c, PhysicsHandle) { w.setLinearVelocity(c, w.linearVelocity(c)); }, false},
        {"a trigger over it",
         [](PhysicsWorld& w, PhysicsHandle, PhysicsHandle) {
             // A trigger appearing round the crate touches it without pushing, so there is no
             // reason to wake it.
             addTrigger(w, {0, 1.5f, 0}, {1, 1, 1});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new shelf for each case, so that what one did to the world cannot wake the crate of
        // the next.
        Shelf s;
        ASSERT_TRUE(s.world.asleep(s.crate));
        c.act(s.world, s.crate, s.shelf);
        bool woke = false;
        for (int i = 0; i < 100; ++i) {
            s.world.step(kStep);
            // Kept once true: a crate that was only nudged may be asleep again before the 100
            // steps are over.
            woke = woke || !s.world.asleep(s.crate);
        }
        EXPECT_EQ(woke, c.wakes);
        if (c.falls) {
            // Undisturbed the crate rests at 1.5; on the lowered shelf it is at 1.2 and on the
            // ground at 0.5.
            EXPECT_LT(s.world.position(s.crate).y, 1.3f);
        }
    }
}

TEST(PhysicsWorldSleeping, ATriggerStillNoticesASleepingBody) {
    Shelf s;
    // The gate starts between y = 4 and 6, clear of the crate, which reaches up to 2. The trigger
    // is then moved over the crate and back, so the crate itself has no cause to stir.
    const PhysicsHandle gate = addTrigger(s.world, {0, 5, 0}, {1, 1, 1});
    PairLog log{gate, s.crate, {}, {}};
    s.world.setPose(gate, {0, 1.5f, 0}, {1, 0, 0, 0});
    for (int i = 0; i < 10; ++i) {
        s.world.step(kStep);
        log.take(s.world);
    }
    s.world.setPose(gate, {0, 5, 0}, {1, 0, 0, 0});
    // One step is enough for the End to be reported once the gate is away.
    s.world.step(kStep);
    log.take(s.world);
    EXPECT_EQ(shape(log.phases), "B S E");
    EXPECT_EQ(s.world.overlaps(gate), std::vector<PhysicsHandle>{});
    // Being noticed must not wake it, or a trigger passing through would set a resting pile going.
    EXPECT_TRUE(s.world.asleep(s.crate));
}

}  // namespace sleeping

}  // namespace
}  // namespace revline::physics
