/*
 * Runs small scenes through the real engine and checks what the physics components do: the hooks
 * they call, how bodies follow transforms and parents, how changed fields take hold, sleep,
 * friction and bounce, and the names the type registry knows. Scene builds an engine with physics
 * and the usual objects, and a Recorder on an object writes down the hooks it receives. A test
 * sets things up, runs frames and then looks at positions, raycasts or the recorded hooks. Changes
 * made through components or transforms reach the bodies with a step, so a frame has to run before
 * a raycast can see them.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Reflection.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/prefs/PrefsStore.h"

namespace revline {
namespace {

constexpr float kFrame = 0.02f;  // one fixed step per frame

// One hook call as it was received. Trigger hooks carry only the other collider, so for them the
// collision stays at its default.
struct Seen {
    std::string what;  // "trigger enter", "collision stay", ...
    std::string other;  // the other collider's object
    Collision collision;
};

// Writes down every physics hook it receives.
class Recorder : public Component {
public:
    std::vector<Seen> seen;
    std::string destroyOn;  // destroys its own object on this hook
    std::string deactivateOn;  // deactivates its own object on this hook

    void OnTriggerEnter(Collider& c) override { note("trigger enter", c); }
    void OnTriggerStay(Collider& c) override { note("trigger stay", c); }
    void OnTriggerExit(Collider& c) override { note("trigger exit", c); }
    void OnCollisionEnter(const Collision& c) override { note("collision enter", *c.collider, &c); }
    void OnCollisionStay(const Collision& c) override { note("collision stay", *c.collider, &c); }
    void OnCollisionExit(const Collision& c) override { note("collision exit", *c.collider, &c); }

    // Hooks in order with repeats of the same hook folded: "trigger enter, trigger stay, ...".
    std::string story() const {
        std::string out;
        std::string last;
        for (const Seen& s : seen) {
            // Only neighbours are folded. Enter, stay, stay, exit, enter reads as "enter, stay,
            // exit, enter", so a hook that comes back later shows up again.
            if (s.what == last) continue;
            out += (out.empty() ? "" : ", ") + s.what;
            last = s.what;
        }
        return out;
    }
    // Points into seen, so it holds only until the next hook is recorded. Null when the hook never
    // came.
    const Seen* first(const std::string& what) const {
        for (const Seen& s : seen)
            if (s.what == what) return &s;
        return nullptr;
    }

private:
    void note(const std::string& what, Collider& other, const Collision* c = nullptr) {
        // Recorded before the object is destroyed or deactivated below, so the hook that sets this
        // off is still in the list. The other object's name is copied because that object may be
        // gone when the test reads it.
        seen.push_back({what, other.gameObject().name, c ? *c : Collision{}});
        if (what == destroyOn) engine().destroy(&gameObject());
        if (what == deactivateOn) gameObject().setActive(false);
    }
};

struct Scene {
    // The engine is declared at the end of the struct, but members are built before this body
    // runs, so it is ready here.
    Scene() { installPhysics(engine); }

    GameObject* ground() {
        // One metre thick and centred at -0.5, which puts the top at y = 0. The heights in the
        // tests count from there.
        GameObject* g = engine.createObject("Ground");
        g->transform().setLocalPosition({0, -0.5f, 0});
        g->addComponent<BoxCollider>()->setSize({200, 1, 200});
        return g;
    }
    // A dynamic ball of radius 0.5, so at rest on ground() its centre is at y = 0.5. Without
    // gravity it stays where it is put or keeps the velocity a test gives it.
    GameObject* ball(const std::string& name, Vec3 at, bool gravity = true) {
        GameObject* b = engine.createObject(name);
        b->transform().setLocalPosition(at);
        b->addComponent<SphereCollider>()->setRadius(0.5f);
        auto* rb = b->addComponent<Rigidbody>();
        rb->setUseGravity(gravity);
        return b;
    }
    GameObject* triggerBox(const std::string& name, Vec3 at, Vec3 size) {
        GameObject* t = engine.createObject(name);
        t->transform().setLocalPosition(at);
        auto* box = t->addComponent<BoxCollider>();
        box->setSize(size);
        box->setIsTrigger(true);
        return t;
    }
    void run(float seconds) {
        // Adding 0.5 rounds to the nearest number of frames. A division such as 0.2 / 0.02 can
        // come out just under 10, and cutting it off would lose a frame.
        for (int i = 0; i < int(seconds / kFrame + 0.5f); ++i) engine.frame(kFrame);
    }

    Engine engine{"", nullptr};
};

// With Scene as a second base, each TEST_F gets an engine of its own and can call ground(), ball()
// and run() directly.
struct PhysicsSceneTest : ::testing::Test, Scene {};

TEST_F(PhysicsSceneTest, DroppedBallLandsAndBothObjectsHearOfIt) {
    auto* floorLog = ground()->addComponent<Recorder>();
    GameObject* b = ball("Ball", {0, 5.5f, 0});
    auto* ballLog = b->addComponent<Recorder>();
    run(3.0f);

    EXPECT_NEAR(b->transform().position().y, 0.5f, 0.05f);
    EXPECT_EQ(ballLog->story(), "collision enter, collision stay");
    EXPECT_EQ(floorLog->story(), "collision enter, collision stay");

    // The centre falls from 5.5 to 0.5, so the ball lands after 5 m at about 9.9 m/s.
    const float impact = std::sqrt(2.0f * 9.81f * 5.0f);
    const Seen* hit = ballLog->first("collision enter");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->other, "Ground");
    EXPECT_EQ(hit->collision.rigidbody, nullptr);  // the ground does not move
    // The velocity is that of the other side as seen from the one that hears: 0 - (-9.9) = 9.9 for
    // the ball, and the same with its sign turned for the ground.
    EXPECT_NEAR(hit->collision.relativeVelocity.y, impact, 0.05f * impact);  // the ground rushing up
    ASSERT_GT(hit->collision.contactCount(), 0);
    EXPECT_NEAR(hit->collision.contacts[0].normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit->collision.contacts[0].point.y, 0.0f, 0.1f);
    EXPECT_EQ(hit->collision.contacts[0].thisCollider, b->getComponent<SphereCollider>());

    const Seen* felt = floorLog->first("collision enter");
    ASSERT_NE(felt, nullptr);
    EXPECT_EQ(felt->other, "Ball");
    EXPECT_EQ(felt->collision.rigidbody, b->getComponent<Rigidbody>());
    EXPECT_NEAR(felt->collision.relativeVelocity.y, -impact, 0.05f * impact);
    // Each side gets the normal that points towards itself: up for the ball, down for the ground.
    EXPECT_NEAR(felt->collision.contacts[0].normal.y, -1.0f, 1e-3f);
}

TEST_F(PhysicsSceneTest, BodyDrivenThroughTriggerEntersStaysAndExits) {
    GameObject* zone = triggerBox("Zone", {0, 0, 0}, {2, 2, 2});
    auto* zoneLog = zone->addComponent<Recorder>();
    GameObject* b = ball("Runner", {-4, 0, 0}, false);
    auto* runnerLog = b->addComponent<Recorder>();
    // In 2 s at 5 m/s the ball goes from x = -4 to about 6, right through the zone between -1 and
    // 1. With gravity off it does not drop out of it on the way.
    b->getComponent<Rigidbody>()->setVelocity({5, 0, 0});
    run(2.0f);

    EXPECT_GT(b->transform().position().x, 5.0f);
    EXPECT_EQ(zoneLog->story(), "trigger enter, trigger stay, trigger exit");
    EXPECT_EQ(runnerLog->story(), "trigger enter, trigger stay, trigger exit");
    EXPECT_EQ(zoneLog->first("trigger enter")->other, "Runner");
    EXPECT_EQ(runnerLog->first("trigger enter")->other, "Zone");
}

TEST(PhysicsScene, ObjectDestroyedOrDeactivatedInACallbackHearsNothingMore) {
    for (const char* how : {"destroy", "deactivate"}) {
        SCOPED_TRACE(how);
        Scene scene;
        GameObject* zone = scene.triggerBox("Zone", {0, 0, 0}, {4, 4, 4});
        auto* zoneLog = zone->addComponent<Recorder>();
        // Starts inside the zone, so the enter hook comes without any movement.
        GameObject* b = scene.ball("Coin", {0, 0, 0}, false);
        auto* coinLog = b->addComponent<Recorder>();
        (std::string(how) == "destroy" ? coinLog->destroyOn : coinLog->deactivateOn) = "trigger enter";
        scene.run(0.5f);
        if (std::string(how) == "deactivate") {
            EXPECT_EQ(coinLog->story(), "trigger enter");
        } else {
            // The recorder was destroyed along with the coin, so coinLog must not be read in this
            // branch.
            EXPECT_EQ(scene.engine.findPath("Coin"), nullptr);
        }
        // The zone still hears the enter of the step in which the coin took itself out, but no
        // stay and no exit after it.
        EXPECT_EQ(zoneLog->story(), "trigger enter");
        EXPECT_EQ(zoneLog->seen.size(), 1u);
    }
}

TEST_F(PhysicsSceneTest, ChildCollidersMoveWithTheParentBodyAndReportToBoth) {
    ground();
    GameObject* car = engine.createObject("Car");
    car->transform().setLocalPosition({0, 3, 0});
    // The only body is on the car. The box on the bumper below it becomes part of that body, so
    // the two fall as one.
    car->addComponent<Rigidbody>()->setMass(10);
    auto* carLog = car->addComponent<Recorder>();
    GameObject* bumper = engine.createObject("Bumper", &car->transform());
    bumper->transform().setLocalPosition({0, -1, 0});
    auto* box = bumper->addComponent<BoxCollider>();
    box->setSize({2, 1, 2});
    // Counted from the car's origin: 1 down to the bumper, 0.5 to the centre of the box and 0.5
    // for half its height, 2 in all.
    box->setCenter({0, -0.5f, 0});
    auto* bumperLog = bumper->addComponent<Recorder>();
    run(3.0f);

    // The box bottom is 2 m below the body's origin.
    EXPECT_NEAR(car->transform().position().y, 2.0f, 0.05f);
    EXPECT_NEAR(bumper->transform().position().y, 1.0f, 0.05f);
    EXPECT_EQ(box->attachedRigidbody(), car->getComponent<Rigidbody>());
    EXPECT_EQ(carLog->story(), "collision enter, collision stay");
    EXPECT_EQ(bumperLog->story(), "collision enter, collision stay");
    // The car hears of a contact on its child's collider, and thisCollider tells which part was
    // touched.
    EXPECT_EQ(carLog->first("collision enter")->collision.thisCollider, box);
}

TEST_F(PhysicsSceneTest, KinematicAndStaticCollidersFollowTheirTransforms) {
    ground();
    GameObject* pusher = engine.createObject("Pusher");
    pusher->transform().setLocalPosition({-3, 1, 0});
    pusher->addComponent<BoxCollider>()->setSize({1, 2, 4});
    pusher->addComponent<Rigidbody>()->setIsKinematic(true);
    GameObject* crate = engine.createObject("Crate");
    crate->transform().setLocalPosition({0, 0.5f, 0});
    crate->addComponent<BoxCollider>();
    crate->addComponent<Rigidbody>();
    // The post gets no Rigidbody, which makes it a static collider.
    GameObject* post = engine.createObject("Post");
    post->transform().setLocalPosition({50, 1, 0});
    post->addComponent<BoxCollider>()->setSize({1, 2, 1});

    // A hundred frames of 0.05 move the pusher from x = -3 to 2. Its front face ends at 2.5, so
    // the crate that stood at 0 has been pushed well past 1.
    for (int i = 0; i < 100; ++i) {
        pusher->transform().setLocalPosition(pusher->transform().localPosition() + Vec3(0.05f, 0, 0));
        engine.frame(kFrame);
    }
    EXPECT_GT(crate->transform().position().x, 1.0f);
    EXPECT_NEAR(pusher->transform().position().x, 2.0f, 1e-4f);  // kinematic: the transform rules

    auto* physics = engine.system<PhysicsSystem>();
    // Moving the transform has to move a static collider as well; the frame after it carries the
    // new place over to the physics before the ray is cast.
    post->transform().setLocalPosition({20, 1, 0});
    engine.frame(kFrame);
    const auto hit = physics->raycast({20, 10, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, post->getComponent<BoxCollider>());
    // The ray starts at y = 10 and the top of the post is at 1 + 1 = 2, so it travels 8.
    EXPECT_NEAR(hit->distance, 8.0f, 1e-3f);
    const auto crateHit = physics->raycast({crate->transform().position().x, 10, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(crateHit.has_value());
    EXPECT_EQ(crateHit->rigidbody, crate->getComponent<Rigidbody>());
}

TEST_F(PhysicsSceneTest, FieldChangesTakeEffectAtTheNextStep) {
    GameObject* b = ball("Ball", {0, 50, 0});
    auto* rb = b->getComponent<Rigidbody>();
    run(0.5f);
    // Half a second of free fall gives about 4.9 m/s.
    EXPECT_LT(rb->velocity().y, -4.0f);

    rb->setIsKinematic(true);
    // The height is read after some frames as kinematic, so the comparison is about holding still
    // and not about the moment of the switch.
    run(0.2f);
    const float heldAt = b->transform().position().y;
    run(0.5f);
    EXPECT_FLOAT_EQ(b->transform().position().y, heldAt);

    rb->setIsKinematic(false);
    rb->setUseGravity(false);
    // Given once the body is dynamic again. Without gravity it drifts 1 m along x in a second and
    // keeps its height.
    rb->setVelocity({1, 0, 0});
    run(1.0f);
    EXPECT_NEAR(b->transform().position().y, heldAt, 1e-3f);
    EXPECT_NEAR(b->transform().position().x, 1.0f, 0.02f);

    b->getComponent<SphereCollider>()->setRadius(2.0f);
    b->transform().setLocalScale({2, 2, 2});
    rb->setUseGravity(true);
    ground();
    // Teleporting also takes the speed away: the velocity set above reads zero at once, with no
    // frame in between.
    engine.teleport(*b, {0, 10, 0});
    EXPECT_EQ(rb->velocity(), Vec3(0));
    run(4.0f);
    EXPECT_NEAR(b->transform().position().y, 4.0f, 0.06f);  // radius 2 at scale 2
}

// Bodies follow the transforms they are built from in the very step after a change: through
// parents, after a move to another parent, and not at all once their object is destroyed.
TEST_F(PhysicsSceneTest, BodiesFollowParentsReparentingAndDestructionTheSameStep) {
    auto* physics = engine.system<PhysicsSystem>();
    // Looks straight down at x, along z = 0, from a height of 10. Gives the collider the physics
    // has there, or null if there is none.
    auto hitAt = [&](float x) -> Collider* {
        const auto hit = physics->raycast({x, 10, 0}, {0, -1, 0}, 20);
        return hit ? hit->collider : nullptr;
    };
    GameObject* shelf = engine.createObject("Shelf");
    GameObject* post = engine.createObject("Post", &shelf->transform());
    post->transform().setLocalPosition({5, 0, 0});
    auto* postBox = post->addComponent<BoxCollider>();
    GameObject* cart = engine.createObject("Cart");
    cart->transform().setLocalPosition({-30, 0, 0});
    cart->addComponent<Rigidbody>()->setIsKinematic(true);
    engine.frame(kFrame);
    EXPECT_EQ(hitAt(5), postBox);

    shelf->transform().setLocalPosition({10, 0, 0});  // the post's own transform never changes
    engine.frame(kFrame);
    EXPECT_EQ(hitAt(5), nullptr);
    EXPECT_EQ(hitAt(15), postBox);
    shelf->transform().setLocalScale({3, 1, 1});
    engine.frame(kFrame);
    // The point lies 1.2 from the post's centre at 25: inside the stretched half-width of 1.5 but
    // outside the old 0.5. It is hit only if the parent's scale reaches both the offset and the
    // box.
    EXPECT_EQ(hitAt(26.2f), postBox);  // 10 + 5 * 3, box now 3 wide

    // Under the cart the post becomes part of the cart's body and goes where the cart goes.
    post->transform().setParent(&cart->transform(), false);
    engine.frame(kFrame);
    EXPECT_EQ(physics->rigidbodyOf(*postBox), cart->getComponent<Rigidbody>());
    // The post keeps its local position of 5 under the new parent, so it is now at -30 + 5 = -25,
    // and at -55 once the cart stands at -60.
    EXPECT_EQ(hitAt(-25), postBox);
    cart->transform().setLocalPosition({-60, 0, 0});
    engine.frame(kFrame);
    EXPECT_EQ(hitAt(-25), nullptr);
    EXPECT_EQ(hitAt(-55), postBox);

    // Gone from the physics from the step after it is destroyed, though it is removed at frame end.
    engine.destroy(post);
    // Steps the physics by itself. A whole frame would also remove the object, and then the two
    // moments could not be told apart.
    physics->fixedStep(0.02f);
    EXPECT_EQ(hitAt(-55), nullptr);
    engine.frame(kFrame);
    EXPECT_EQ(hitAt(-55), nullptr);
}

// A ball asleep on the ground keeps hearing that it touches it, and wakes for whatever a game does
// to it through its components: a moved transform, a changed field, a velocity, a reshaped collider.
TEST(PhysicsScene, ASleepingBodyKeepsItsStayHooksAndWakesForItsComponents) {
    // One way in which a game touches a body through its components. Each runs in a scene of its
    // own, on a ball that has gone to sleep.
    struct Case {
        const char* name;
        std::function<void(GameObject&)> act;
    };
    const Case cases[] = {
        {"moved",
         [](GameObject& b) {
             b.transform().setLocalPosition({0, 3, 0});
         }},
        {"turned", [](GameObject& b) { b.transform().setLocalRotation(Quat(Vec3(0, 1, 0))); }},
        {"mass", [](GameObject& b) { b.getComponent<Rigidbody>()->setMass(4); }},
        {"gravity off", [](GameObject& b) { b.getComponent<Rigidbody>()->setUseGravity(false); }},
        {"kinematic", [](GameObject& b) { b.getComponent<Rigidbody>()->setIsKinematic(true); }},
        {"velocity",
         [](GameObject& b) {
             b.getComponent<Rigidbody>()->setVelocity({0, 2, 0});
         }},
        {"force",
         [](GameObject& b) {
             b.getComponent<Rigidbody>()->addForce({0, 2, 0}, ForceMode::Impulse);
         }},
        {"radius", [](GameObject& b) { b.getComponent<SphereCollider>()->setRadius(0.8f); }},
        {"scaled",
         [](GameObject& b) {
             b.transform().setLocalScale({2, 2, 2});
         }},
        {"teleported",
         [](GameObject& b) {
             b.engine().teleport(b, {5, 3, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        scene.ground();
        GameObject* b = scene.ball("Ball", {0, 0.5f, 0});
        auto* log = b->addComponent<Recorder>();
        auto* physics = scene.engine.system<PhysicsSystem>();
        // Time for the ball to settle and fall asleep. The ASSERT below ends the test otherwise,
        // since a body that is still awake proves nothing about waking.
        scene.run(3.0f);
        const physics::PhysicsHandle body = b->getComponent<Rigidbody>()->handle();
        ASSERT_TRUE(physics->world().asleep(body));
        const std::size_t heard = log->seen.size();
        scene.run(1.0f);
        // One second is 50 steps of 0.02 s, with one stay in each.
        EXPECT_EQ(log->seen.size(), heard + 50) << "a stay each step while asleep";
        EXPECT_EQ(log->story(), "collision enter, collision stay");

        c.act(*b);
        scene.engine.frame(kFrame);
        EXPECT_FALSE(physics->world().asleep(body));
    }
}

// Friction and restitution of both sides meet at a contact (their products): a slippery ground
// lets a pushed box slide several times as far, and a springy one throws a ball back up. Set live,
// they count from the next step.
TEST(PhysicsScene, SurfacesSetHowFarThingsSlideAndHowHighTheyBounce) {
    auto slide = [](float groundFriction) {
        Scene scene;
        GameObject* g = scene.ground();
        GameObject* box = scene.engine.createObject("Box");
        box->transform().setLocalPosition({0, 0.5f, 0});
        box->addComponent<BoxCollider>();
        auto* rb = box->addComponent<Rigidbody>();
        // Lets the box settle before the push. The friction is then changed on a ground that is
        // already in the physics, which checks that a live change counts.
        scene.run(0.5f);
        g->getComponent<BoxCollider>()->setFriction(groundFriction);
        rb->setVelocity({5, 0, 0});
        scene.run(6.0f);
        return box->transform().position().x;
    };
    const float rough = slide(0.6f), slippery = slide(0.1f);
    // A sliding thing stops after v² / (2 * friction * g). The friction is the ground's 0.6 times
    // the box's own 0.6, or 0.36, so 5 m/s carries it 25 / 7.06, about 3.5 m.
    EXPECT_NEAR(rough, 25.0f / (2 * 0.36f * 9.81f), 1.0f);
    // Here the product is 0.1 * 0.6 = 0.06, which slows the box by only 0.59 m/s². After 6 s it is
    // still moving, at about 30 - 10.6 = 19.4 m, well over four times the rough distance.
    EXPECT_GT(slippery, 4 * rough);

    auto bounce = [](float groundRestitution) {
        Scene scene;
        scene.ground()->getComponent<BoxCollider>()->setRestitution(groundRestitution);
        GameObject* b = scene.ball("Ball", {0, 2.5f, 0});
        b->getComponent<SphereCollider>()->setRestitution(1);
        float peak = 0;
        bool landed = false;
        for (int i = 0; i < 150; ++i) {
            scene.engine.frame(kFrame);
            const float y = b->transform().position().y - 0.5f;
            // The peak counts only once the ball has come down. Otherwise the 2 m it is dropped
            // from would be the highest value.
            landed = landed || y < 0.05f;
            if (landed) peak = std::max(peak, y);
        }
        return peak;
    };
    EXPECT_LT(bounce(0), 0.05f);
    // The two restitutions multiply to 0.5 * 1. Height goes with the square of the speed, so the 2
    // m drop gives 0.25 * 2 = 0.5 m.
    EXPECT_NEAR(bounce(0.5f), 0.5f, 0.15f) << "half the speed back: a quarter of the height";
}

// Nothing moves in a pile at rest, yet a hook added to one of its boxes hears its contacts from the
// next step, and one switched off hears nothing more.
TEST_F(PhysicsSceneTest, AHookAddedToAThingAtRestHearsItsContactsAtOnce) {
    ground();
    GameObject* box = ball("Box", {0, 0.5f, 0});
    // Lies 3 m away and touches only the ground, so the box has one contact to report.
    ball("Other", {3, 0.5f, 0});
    run(4.0f);
    ASSERT_TRUE(engine.system<PhysicsSystem>()->world().asleep(box->getComponent<Rigidbody>()->handle()));
    auto* late = box->addComponent<Recorder>();
    engine.frame(kFrame);
    // The contact is older than the recorder, so it hears a stay and no enter.
    EXPECT_EQ(late->story(), "collision stay");
    EXPECT_EQ(late->seen.size(), 1u);
    late->setEnabled(false);
    // Ten steps with the recorder switched off add nothing. Switched on again, it hears one more
    // hook at the very next step, though the box has not moved.
    run(0.2f);
    EXPECT_EQ(late->seen.size(), 1u);
    late->setEnabled(true);
    engine.frame(kFrame);
    EXPECT_EQ(late->seen.size(), 2u);
}

// A collider belongs to the nearest enabled body above it, whatever comes and goes: the body
// switched off and on, a body added nearer, the collider turned into a trigger and back.
TEST_F(PhysicsSceneTest, CollidersFollowTheBodiesAboveThemAsTheyComeAndGo) {
    auto* physics = engine.system<PhysicsSystem>();
    GameObject* cart = engine.createObject("Cart");
    auto* cartBody = cart->addComponent<Rigidbody>();
    cartBody->setIsKinematic(true);
    GameObject* wheel = engine.createObject("Wheel", &cart->transform());
    wheel->transform().setLocalPosition({2, 0, 0});
    auto* wheelBox = wheel->addComponent<BoxCollider>();
    GameObject* sensor = engine.createObject("Sensor", &cart->transform());
    sensor->transform().setLocalPosition({-2, 0, 0});
    auto* sensorBox = sensor->addComponent<BoxCollider>();
    sensorBox->setIsTrigger(true);
    using Hit = std::pair<Collider*, Rigidbody*>;
    // Gives the collider together with its body, because the same box can be found in the same
    // place under another body or under none. Triggers are passed over unless asked for.
    auto hit = [&](float x, bool triggers = false) -> Hit {
        const auto h = physics->raycast({x, 10, 0}, {0, -1, 0}, 20, triggers);
        return h ? Hit{h->collider, h->rigidbody} : Hit{};
    };
    engine.frame(kFrame);
    EXPECT_EQ(hit(2), Hit(wheelBox, cartBody));
    EXPECT_EQ(hit(-2).first, nullptr);
    EXPECT_EQ(hit(-2, true).first, sensorBox);

    cartBody->setEnabled(false);  // the wheel stays where it is, on its own
    engine.frame(kFrame);
    EXPECT_EQ(physics->rigidbodyOf(*wheelBox), nullptr);
    EXPECT_EQ(hit(2), Hit(wheelBox, nullptr));
    cartBody->setEnabled(true);
    engine.frame(kFrame);
    EXPECT_EQ(hit(2), Hit(wheelBox, cartBody));
    cart->transform().setLocalPosition({0, 0, 5});  // and goes with the cart again
    engine.frame(kFrame);
    // The ray runs at z = 0 and the cart now stands at z = 5, so a miss shows that the wheel went
    // along.
    EXPECT_EQ(hit(2).first, nullptr);
    cart->transform().setLocalPosition({0, 0, 0});

    // This body sits on the wheel itself, nearer than the cart's, so the box changes over to it
    // while both are enabled.
    auto* wheelBody = wheel->addComponent<Rigidbody>();
    wheelBody->setIsKinematic(true);
    engine.frame(kFrame);
    EXPECT_EQ(hit(2), Hit(wheelBox, wheelBody));
    wheelBox->setIsTrigger(true);
    engine.frame(kFrame);
    // As a trigger the box is still in place but no longer stops an ordinary ray.
    EXPECT_EQ(hit(2).first, nullptr);
    EXPECT_EQ(hit(2, true).first, wheelBox);
    wheelBox->setIsTrigger(false);
    // Inactive, the sensor is gone even for rays that ask for triggers.
    sensor->setActive(false);
    engine.frame(kFrame);
    EXPECT_EQ(hit(2), Hit(wheelBox, wheelBody));
    EXPECT_EQ(hit(-2, true).first, nullptr);
    sensor->setActive(true);
    engine.frame(kFrame);
    EXPECT_EQ(hit(-2, true).first, sensorBox);
    // The sensor has no body of its own, so on its return it goes back to the cart's.
    EXPECT_EQ(physics->rigidbodyOf(*sensorBox), cartBody);
}

TEST_F(PhysicsSceneTest, MeshAndTerrainCollidersCarryThings) {
    GameObject* floor = engine.createObject("Floor");
    floor->transform().setLocalPosition({0, 1, 0});
    floor->addComponent<MeshFilter>()->setMesh("plane");
    // The collider is given no mesh, so its shape comes from the MeshFilter beside it. The plane
    // lies at y = 1, and the ball comes to rest at 1 + 0.5 = 1.5.
    floor->addComponent<MeshCollider>();
    GameObject* b = ball("Ball", {0, 4, 0});

    GameObject* hills = engine.createObject("Hills");
    hills->transform().setLocalPosition({100, 0, 0});
    auto* terrain = hills->addComponent<TerrainCollider>();
    terrain->setSize({40, 6, 40});
    terrain->setResolution(17);
    terrain->setSeed(7);
    GameObject* rock = ball("Rock", {120, 12, 20});
    // Heavy drag keeps the rock from rolling away down the slope, so that it is at rest when its
    // height is read.
    rock->getComponent<Rigidbody>()->setDrag(5.0f);
    rock->getComponent<Rigidbody>()->setAngularDrag(50.0f);
    run(4.0f);

    EXPECT_NEAR(b->transform().position().y, 1.5f, 0.05f);
    // heightAt() counts from the terrain's own origin, so the 100 by which the hills are moved
    // comes off first.
    const Vec3 at = rock->transform().position() - Vec3(100, 0, 0);
    EXPECT_GT(terrain->heightAt(at.x, at.z), 0.0f);
    // Resting on the slope, the sphere's centre sits within a radius of the surface below it.
    EXPECT_NEAR(at.y, terrain->heightAt(at.x, at.z) + 0.5f, 0.3f);

    GameObject* odd = engine.createObject("Odd");
    odd->addComponent<MeshFilter>()->setMesh("teapot.obj");
    odd->addComponent<MeshCollider>();
    run(0.1f);
    // The mesh that cannot be used gives one warning over these five frames, not one a step. The
    // count covers the whole log, so the floor and the hills must not have given any.
    int warnings = 0;
    for (const LogLine& l : engine.log().lines()) warnings += l.level == LogLevel::Warning ? 1 : 0;
    EXPECT_EQ(warnings, 1);
}

TEST(PhysicsRegistration, ComponentsAndFieldsAreKnownByName) {
    struct Case {
        const char* type;
        std::vector<std::string> fields;
    };
    const std::vector<Case> cases = {
        {"Rigidbody", {"mass", "isKinematic", "useGravity", "drag", "angularDrag", "velocity", "angularVelocity"}},
        {"BoxCollider", {"center", "isTrigger", "size"}},
        {"SphereCollider", {"center", "isTrigger", "radius"}},
        {"CapsuleCollider", {"center", "isTrigger", "radius", "height"}},
        {"MeshCollider", {"center", "isTrigger", "mesh", "convex"}},
        {"TerrainCollider", {"center", "isTrigger", "size", "resolution", "seed", "heights"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const TypeInfo* info = TypeRegistry::instance().find(c.type);
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(bool(info->create));
        std::vector<std::string> names;
        for (const FieldInfo* f : info->allFields()) names.push_back(f->name);
        // Each listed field has to be there, but a type may have more than these without failing.
        for (const std::string& f : c.fields) EXPECT_NE(std::find(names.begin(), names.end(), f), names.end()) << f;
    }
    const TypeInfo* collider = TypeRegistry::instance().find("Collider");
    ASSERT_NE(collider, nullptr);
    // The base type is known by name but has no create function, so only the concrete colliders
    // can be made from the registry.
    EXPECT_FALSE(bool(collider->create));
}

}  // namespace
}  // namespace revline
