// Physics cost: the bare world (a car among boxes, a minute of driving) and the engine with the
// game's set-up (bodies at rest, bodies falling, scenes of many static colliders loaded and left).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchSetup.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastVehicle.h"
#include "engine/physics/Rigidbody.h"

using namespace revline::physics;
using revline::Engine;
using revline::Vec3;

namespace {

constexpr float kStep = 0.02f;

void addGround(PhysicsWorld& world) {
    BodyDesc ground;
    ground.type = BodyType::Static;
    ground.shape = ShapeDesc::box({2000.0f, 1.0f, 2000.0f});
    ground.position = {0.0f, -1.0f, 0.0f};
    world.createBody(ground);
}

// One fixed step of a town block: a driving car among 500 static boxes.
void BM_StepCarAmongStaticBoxes(benchmark::State& state) {
    PhysicsWorld world;
    addGround(world);
    for (int i = 0; i < 500; ++i) {
        BodyDesc box;
        box.type = BodyType::Static;
        box.shape = ShapeDesc::box({1.0f, 1.5f, 1.0f});
        // Even and odd i take opposite sides, and i / 2 gives both of a pair the same z. For i =
        // 3: x = 8 + 3 = 11, z = 4 - 500 = -496.
        const float side = (i % 2 == 0) ? -8.0f : 8.0f;
        box.position = {side + float(i % 7), 1.5f, float(i / 2) * 4.0f - 500.0f};
        world.createBody(box);
    }
    RaycastVehicle car(world, {}, {0.0f, 1.0f, -480.0f}, glm::quat(1, 0, 0, 0));
    car.setInput({1.0f, 0.0f, 0.0f, 0.0f});
    // Two simulated seconds off the clock, so that timing starts with the car already under way.
    for (int i = 0; i < 100; ++i) world.step(kStep);
    for (auto _ : state) {
        world.step(kStep);
        // The library picks the iteration count, so without the reset the car could leave the
        // boxes behind.
        if (car.forwardSpeed() > 30.0f) car.reset({0.0f, 1.0f, -480.0f}, glm::quat(1, 0, 0, 0));
    }
}
BENCHMARK(BM_StepCarAmongStaticBoxes)->Unit(benchmark::kMicrosecond);

// A minute of driving: 3000 steps, throttle and weaving steering.
void BM_OneMinuteOfDriving(benchmark::State& state) {
    for (auto _ : state) {
        PhysicsWorld world;
        addGround(world);
        RaycastVehicle car(world, {}, {0.0f, 1.0f, 0.0f}, glm::quat(1, 0, 0, 0));
        for (int i = 0; i < 3000; ++i) {
            // The steering flips every 150 steps, which is 3 s.
            const float steer = (i / 150) % 2 == 0 ? 0.3f : -0.3f;
            car.setInput({1.0f, 0.0f, steer, 0.0f});
            world.step(kStep);
        }
        benchmark::DoNotOptimize(car.speed());
    }
}
BENCHMARK(BM_OneMinuteOfDriving)->Unit(benchmark::kMillisecond);

using Clock = std::chrono::steady_clock;

double since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One fixed step per frame, so a frame's cost is a step's.
constexpr float kFrame = 0.02f;

void frames(Engine& engine, int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
}

revline::GameObject* addBox(Engine& engine, Vec3 at, Vec3 size, bool dynamic) {
    revline::GameObject* o = engine.createObject("Box");
    o->transform().setLocalPosition(at);
    o->addComponent<revline::BoxCollider>()->setSize(size);
    if (dynamic) o->addComponent<revline::Rigidbody>();
    return o;
}

// `count` dynamic 1 m boxes in a square of two-high stacks on a ground, `lift` metres up.
std::unique_ptr<Engine> boxes(int count, float lift) {
    auto engine = revline::bench::gameEngine();
    addBox(*engine, {0, -0.5f, 0}, {1000, 1, 1000}, false);
    const int stacks = count / 2;
    const int side = int(std::ceil(std::sqrt(float(stacks))));
    for (int i = 0; i < count; ++i) {
        const int stack = i / 2;
        const Vec3 at{float(stack % side) * 1.5f, 0.5f + float(i % 2) * 1.0f + lift, float(stack / side) * 1.5f};
        addBox(*engine, at, {1, 1, 1}, true);
    }
    return engine;
}

double secondsPerFrame(Engine& engine, int n) {
    const auto t0 = Clock::now();
    frames(engine, n);
    return since(t0) / n;
}

// Frames of 5,000 and of 100 resting boxes once they have settled, side by side in one run
// (alternating batches, the median of each).
void BM_RestingBoxes(benchmark::State& state) {
    auto many = boxes(5000, 0);
    auto few = boxes(100, 0);
    frames(*many, 400);
    frames(*few, 400);
    std::vector<double> manyTimes, fewTimes;
    for (auto _ : state) {
        manyTimes.push_back(secondsPerFrame(*many, 20));
        fewTimes.push_back(secondsPerFrame(*few, 20));
    }
    const double m = median(manyTimes), f = median(fewTimes);
    state.counters["boxes5000_ms"] = m * 1e3;
    state.counters["boxes100_ms"] = f * 1e3;
    state.counters["x_100"] = m / f;
}
BENCHMARK(BM_RestingBoxes)->Unit(benchmark::kMillisecond)->Iterations(15);

// 1,000 boxes dropped from 4 m: two seconds of game time from their first frame (the fall, the
// landing and the bounces), per frame; and the same drop with every body kept awake, as bodies
// were before they could sleep, in alternate runs.
void BM_FallingBoxes(benchmark::State& state) {
    std::vector<double> sleeping, awake;
    for (auto _ : state) {
        for (bool canSleep : {true, false}) {
            auto engine = boxes(1000, 4);
            engine->system<revline::PhysicsSystem>()->world().setSleeping(canSleep);
            (canSleep ? sleeping : awake).push_back(secondsPerFrame(*engine, 100));
        }
    }
    state.counters["frame_ms"] = median(sleeping) * 1e3;
    state.counters["awake_ms"] = median(awake) * 1e3;
    state.counters["x_awake"] = median(sleeping) / median(awake);
}
BENCHMARK(BM_FallingBoxes)->Unit(benchmark::kMillisecond)->Iterations(9);

// A content folder with an empty scene and scenes of `counts` static 1 m boxes, in blocks of 1,000
// children under one object each, as the generated maps hold their props.
std::string staticScenes(const std::vector<int>& counts) {
    const auto dir = std::filesystem::temp_directory_path() / "revline-bench-static";
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream catalogue(dir / "scenes.json");
    catalogue << "{\"scenes\": [\"Empty\"";
    for (int n : counts) catalogue << ", \"Static" << n << "\"";
    catalogue << "]}";
    std::ofstream(dir / "scenes" / "Empty.json") << "{\"objects\": []}";
    for (int n : counts) {
        std::ofstream out(dir / "scenes" / ("Static" + std::to_string(n) + ".json"));
        out << "{\"objects\": [";
        for (int block = 0; block * 1000 < n; ++block) {
            out << (block ? ", " : "") << "{\"name\": \"Block" << block << "\", \"children\": [";
            for (int i = block * 1000; i < std::min(n, (block + 1) * 1000); ++i) {
                out << (i % 1000 ? ", " : "") << "{\"name\": \"Prop\", \"transform\": {\"position\": [" << (i % 316) * 3
                    << ", 0.5, " << (i / 316) * 3
                    << "]}, \"components\": [{\"type\": \"BoxCollider\", \"size\": [1, 1, 1]}]}";
            }
            out << "]}";
        }
        out << "]}";
    }
    return dir.string();
}

// Loading (to the end of the first frame) and leaving scenes of 1,000 and 100,000 static
// colliders: wall seconds, and the cost per object of each load.
void BM_StaticObjectScenes(benchmark::State& state) {
    const std::string content = staticScenes({1000, 100000});
    auto engine = revline::bench::gameEngine(content);
    auto loadAndLeave = [&](const std::string& scene, double& load, double& leave) {
        auto t0 = Clock::now();
        revline::test::loadScene(*engine, scene);
        engine->frame(kFrame);
        load = since(t0);
        t0 = Clock::now();
        revline::test::loadScene(*engine, "Empty");
        engine->frame(kFrame);
        leave = since(t0);
    };
    std::vector<double> load1k, leave1k, load100k, leave100k;
    for (auto _ : state) {
        double load, leave;
        for (int i = 0; i < 5; ++i) {
            loadAndLeave("Static1000", load, leave);
            load1k.push_back(load);
            leave1k.push_back(leave);
        }
        loadAndLeave("Static100000", load, leave);
        load100k.push_back(load);
        leave100k.push_back(leave);
    }
    const double perObject1k = median(load1k) / 1000, perObject100k = median(load100k) / 100000;
    state.counters["load_100k_s"] = median(load100k);
    state.counters["leave_100k_s"] = median(leave100k);
    state.counters["leave_1k_ms"] = median(leave1k) * 1e3;
    state.counters["load_1k_us_per_object"] = perObject1k * 1e6;
    state.counters["load_100k_us_per_object"] = perObject100k * 1e6;
    state.counters["x_1k_per_object"] = perObject100k / perObject1k;
}
BENCHMARK(BM_StaticObjectScenes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
