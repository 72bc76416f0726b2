/*
 * Times the vehicle physics at two scales: single fixed steps of a world where a car drives among
 * static boxes, and a whole simulated minute on bare ground. Each benchmark lays the ground,
 * creates the car against that world and then only calls world.step, as the car has no step call
 * of its own. The world is declared before the car and so outlives it.
 */
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastVehicle.h"

using namespace revline::physics;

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

}  // namespace

BENCHMARK_MAIN();
