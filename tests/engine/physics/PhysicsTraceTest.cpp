// Recorded physics traces: every rigid body's pose after every step of a few drives and of a pile
// of things coming to rest, hashed per second of game time and compared with the files in
// tests/engine/physics/traces/. Any change to how things move shows here first; a change made on
// purpose is recorded again with REVLINE_WRITE_TRACES=1 (and said so in its commit).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "platform/tween/TweenPath.h"
#include "platform/vehicles/VehicleController.h"
#include "tests/GameEngine.h"
#include "tests/SceneLoading.h"
#include "tests/engine/physics/PoseTrace.h"
#include "tests/game/driving/CourseDriver.h"

namespace revline {
namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;

// The Kestrel on `scene`, from the time trial's restart point, driven round the course.
void driveCourse(Engine& engine, const std::string& scene, float seconds, float waitFirst = 0) {
    engine.prefs().setString("CurrentCar", "Kestrel");
    test::loadScene(engine, scene);
    engine.frame(kFrame);
    GameObject* car = engine.find("Kestrel");
    ASSERT_NE(car, nullptr);
    test::CourseDriver driver(*engine.find("TimeTrial/Route")->getComponent<TweenPath>());
    engine.input().pressKeyOnce("backspace");
    engine.frame(kFrame);
    const auto* controller = car->getComponent<VehicleController>();
    for (int i = 0; i < int(waitFirst / kFrame); ++i) engine.frame(kFrame);  // parked, nothing held
    for (int i = 0; i < int(seconds / kFrame); ++i) {
        driver.steer(engine, car->transform(), *controller);
        engine.frame(kFrame);
    }
}

GameObject* solid(Engine& engine, const std::string& name, Vec3 at, Vec3 size, Vec3 euler = Vec3(0)) {
    GameObject* o = engine.createObject(name);
    o->transform().setLocalPosition(at);
    o->transform().setLocalRotation(Quat(glm::radians(euler)));
    o->addComponent<BoxCollider>()->setSize(size);
    return o;
}

GameObject* body(GameObject* o, float mass = 1) {
    o->addComponent<Rigidbody>()->setMass(mass);
    return o;
}

GameObject* ball(Engine& engine, const std::string& name, Vec3 at) {
    GameObject* o = engine.createObject(name);
    o->transform().setLocalPosition(at);
    o->addComponent<SphereCollider>()->setRadius(0.3f);
    return body(o, 0.5f);
}

// Boxes in stacks, balls down a ramp and capsules come to rest; then, one at a time, something
// touches, pushes, moves, changes or takes away what rests, and it all settles again.
void pile(Engine& engine) {
    solid(engine, "Ground", {0, -0.5f, 0}, {200, 1, 200});
    solid(engine, "Ramp", {-8, 1, 0}, {6, 0.2f, 4}, {0, 0, -20});
    for (int x = 0; x < 4; ++x)
        for (int z = 0; z < 4; ++z)
            for (int y = 0; y < 2; ++y) {
                const std::string name = "Box" + std::to_string(x) + std::to_string(y) + std::to_string(z);
                body(solid(engine, name, {x * 1.5f, 0.6f + y * 1.1f, z * 1.5f}, {1, 1, 1}));
            }
    for (int i = 0; i < 4; ++i) ball(engine, "Ball" + std::to_string(i), {-10.5f, 2.5f, -1.5f + i});
    for (int i = 0; i < 2; ++i) {
        GameObject* c = engine.createObject("Capsule" + std::to_string(i));
        c->transform().setLocalPosition({8, 1 + i, 2.0f * i});
        c->transform().setLocalRotation(Quat(glm::radians(Vec3(80, 0, 10))));
        c->addComponent<CapsuleCollider>();
        body(c, 2);
    }
    auto seconds = [&](float s) {
        for (int i = 0; i < int(s / 0.02f + 0.5f); ++i) engine.frame(0.02f);
    };
    seconds(6);
    GameObject* thrown = ball(engine, "Thrown", {-4, 0.5f, 2.25f});
    seconds(0.1f);
    thrown->getComponent<Rigidbody>()->setVelocity({6, 0, 0});
    seconds(3);
    engine.find("Box301")->getComponent<Rigidbody>()->addForce({0, 3, 2}, ForceMode::Impulse);
    seconds(3);
    engine.find("Box011")->transform().setLocalPosition({0, 3, 4.5f});
    seconds(3);
    engine.find("Box211")->getComponent<Rigidbody>()->setUseGravity(false);
    engine.find("Box213")->getComponent<Rigidbody>()->setMass(20);
    seconds(3);
    engine.destroy(engine.find("Box103"));
    seconds(4);
}

struct TraceCase {
    const char* name;
    std::function<void(Engine&)> run;
};

class PhysicsTrace : public testing::TestWithParam<TraceCase> {};

TEST_P(PhysicsTrace, EveryBodysPoseAtEveryStepIsTheRecordedOne) {
    const TraceCase& c = GetParam();
    auto engine = test::gameEngine();
    auto& trace = engine->addSystem(std::make_unique<test::PoseTrace>(*engine));
    c.run(*engine);
    const std::string got = trace.text();
    ASSERT_FALSE(got.empty());

    const fs::path file =
        fs::path(REVLINE_SOURCE_DIR) / "tests/engine/physics/traces" / (std::string(c.name) + ".trace");
    if (std::getenv("REVLINE_WRITE_TRACES")) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << got;
        GTEST_SKIP() << "recorded " << file;
    }
    std::ifstream in(file);
    ASSERT_TRUE(in) << "no recorded trace " << file << " (REVLINE_WRITE_TRACES=1 records one)";
    std::stringstream want;
    want << in.rdbuf();
    std::istringstream a(got), b(want.str());
    std::string x, y;
    while (std::getline(b, y)) {
        ASSERT_TRUE(std::getline(a, x)) << "the run ended before step " << y;
        ASSERT_EQ(x, y) << "poses differ from the recorded ones by this step (step, hash)";
    }
    EXPECT_FALSE(std::getline(a, x)) << "the run went on after the recorded trace: " << x;
}

INSTANTIATE_TEST_SUITE_P(Drives, PhysicsTrace,
                         testing::Values(TraceCase{"CityLap", [](Engine& e) { driveCourse(e, "City", 70); }},
                                         TraceCase{"AirportLap", [](Engine& e) { driveCourse(e, "Airport", 70); }},
                                         TraceCase{"OffRoadLap", [](Engine& e) { driveCourse(e, "OffRoad", 70); }},
                                         TraceCase{"CityParkedThenDriven",
                                                   [](Engine& e) { driveCourse(e, "City", 15, 6); }},
                                         TraceCase{"Pile", pile}),
                         [](const testing::TestParamInfo<TraceCase>& info) { return std::string(info.param.name); });

std::vector<std::vector<test::BodyPose>> pileSteps(bool sleeping) {
    auto engine = test::gameEngine();
    engine->system<PhysicsSystem>()->world().setSleeping(sleeping);
    auto& trace = engine->addSystem(std::make_unique<test::PoseTrace>(*engine, true));
    pile(*engine);
    return trace.steps();
}

// The pile with sleeping against the pile with every body kept awake, as bodies were before they
// slept. The same poses until the first body sleeps; each body that falls asleep in the first rest
// is where the awake run has it then, within a millimetre, and stays exactly there while asleep.
// (Afterwards the runs part: awake, resting things creep by a millimetre or two a second, and
// Bullet's solver order for the bodies still moving depends on which others sleep.)
TEST(PhysicsSleeping, APileFallsAsleepWhereItWouldRestAwake) {
    const auto awake = pileSteps(false);
    const auto sleeping = pileSteps(true);
    ASSERT_EQ(awake.size(), sleeping.size());
    const std::size_t firstRest = 6 * 50;  // steps before anything disturbs the pile
    std::size_t firstSleep = 0;
    while (firstSleep < firstRest &&
           std::none_of(sleeping[firstSleep].begin(), sleeping[firstSleep].end(), [](auto& b) { return b.asleep; }))
        ++firstSleep;
    ASSERT_LT(firstSleep, firstRest) << "nothing fell asleep";
    for (std::size_t i = 0; i < firstSleep; ++i)
        for (std::size_t b = 0; b < awake[i].size(); ++b) {
            ASSERT_EQ(awake[i][b].position, sleeping[i][b].position) << sleeping[i][b].name << " at step " << i;
            ASSERT_EQ(awake[i][b].rotation, sleeping[i][b].rotation) << sleeping[i][b].name << " at step " << i;
        }
    std::map<std::string, std::size_t> since;  // body -> the step it fell asleep
    for (std::size_t i = firstSleep; i < firstRest; ++i)
        for (std::size_t b = 0; b < sleeping[i].size(); ++b) {
            const test::BodyPose& now = sleeping[i][b];
            if (!now.asleep) {
                EXPECT_FALSE(since.count(now.name)) << now.name << " woke at step " << i << " with nothing near";
                continue;
            }
            auto [it, fresh] = since.emplace(now.name, i);
            if (fresh) {
                EXPECT_LT(glm::length(now.position - awake[i][b].position), 0.001f) << now.name << " at step " << i;
                EXPECT_LT(glm::angle(glm::inverse(awake[i][b].rotation) * now.rotation), 0.001f) << now.name;
            } else {
                EXPECT_EQ(now.position, sleeping[it->second][b].position) << now.name << " moved in its sleep";
                EXPECT_EQ(now.rotation, sleeping[it->second][b].rotation) << now.name << " turned in its sleep";
            }
        }
    EXPECT_GE(since.size(), 20u) << "most of the boxes settle in the first rest";
}

// Balls dropped into a heap all at once, each component made after `holes` freed blocks were left
// in the heap, so that where the allocator puts them differs from one run to the next.
struct Heap {
    explicit Heap(int holes) {
        installPhysics(engine);
        std::vector<std::unique_ptr<char[]>> blocks;
        std::uint32_t seed = 12345;
        for (int i = 0; i < holes; ++i) {
            seed = seed * 1664525u + 1013904223u;
            blocks.push_back(std::make_unique<char[]>(64 + seed % 512));
        }
        for (int i = 0; i < holes; ++i) {
            seed = seed * 1664525u + 1013904223u;
            blocks[seed % blocks.size()].reset();
        }
        solid(engine, "Ground", {0, -0.5f, 0}, {50, 1, 50});
        for (int i = 0; i < 16; ++i) {
            GameObject* b = ball(engine, "Ball" + std::to_string(i), {0.05f * float(i % 3), 0.7f * float(i), 0});
            addresses.push_back(reinterpret_cast<std::uintptr_t>(b->getComponent<Rigidbody>()));
        }
        auto& trace = engine.addSystem(std::make_unique<test::PoseTrace>(engine, true));
        for (int i = 0; i < 150; ++i) engine.frame(0.02f);
        steps = trace.steps();
    }
    // The bodies in the order of their addresses.
    std::vector<int> addressOrder() const {
        std::vector<int> order(addresses.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = int(i);
        std::sort(order.begin(), order.end(), [&](int a, int b) { return addresses[a] < addresses[b]; });
        return order;
    }
    Engine engine{"", nullptr};
    std::vector<std::uintptr_t> addresses;
    std::vector<std::vector<test::BodyPose>> steps;
};

TEST(PhysicsOrder, BodiesMadeAtOnceMoveTheSameWhereverTheAllocatorPutsThem) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps freed blocks out of use, so no run can get another order";
#endif
    const Heap first(0);
    for (int holes : {40, 400, 4000}) {
        const Heap other(holes);
        if (other.addressOrder() == first.addressOrder()) continue;  // no different order to tell by
        ASSERT_EQ(other.steps.size(), first.steps.size());
        for (std::size_t i = 0; i < first.steps.size(); ++i)
            for (std::size_t b = 0; b < first.steps[i].size(); ++b) {
                ASSERT_EQ(other.steps[i][b].position, first.steps[i][b].position) << "step " << i << ", ball " << b;
                ASSERT_EQ(other.steps[i][b].rotation, first.steps[i][b].rotation) << "step " << i << ", ball " << b;
            }
        return;
    }
    FAIL() << "the allocator gave every run the same order: nothing was compared";
}

}  // namespace
}  // namespace revline
