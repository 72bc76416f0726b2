// A minute of driving in City, headless, and what the HUD and the pick-ups cost per frame.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchSetup.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PrefsStore.h"
#include "game/driving/Circuit.h"
#include "game/driving/CoinAndDiamondRotator.h"
#include "game/driving/MiniMapArrow.h"
#include "game/driving/MiniMapCamera.h"
#include "game/driving/UIcarController.h"
#include "platform/vehicles/VehicleController.h"
#include "tests/game/driving/CircuitDriver.h"

using namespace revline;

namespace {

// Seconds of game time per frame; 3600 such frames make the minute driven below.
constexpr float kFrame = 1.0f / 60.0f;

// 60 s of game time at 60 frames a second; "x_realtime" is game time over wall time.
void BM_CityMinuteOfDriving(benchmark::State& state) {
    // Sums the driving loops alone, as x_realtime needs their wall time without the set-up.
    double wall = 0;
    for (auto _ : state) {
        // Each iteration drives a fresh engine, so none inherits the position or coins of the one
        // before; building it is kept out of the timing.
        state.PauseTiming();
        auto engine = bench::cityWithKestrel();
        GameObject* car = engine->find("Kestrel");
        auto* controller = car->getComponent<VehicleController>();
        test::CircuitDriver driver(Circuit::find(*engine)->path(), {});
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 3600; ++i) {
            // Steers from the car's current position before the frame, so the frame runs with that
            // input.
            driver.steer(*engine, car->transform(), *controller);
            engine->frame(kFrame);
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        benchmark::DoNotOptimize(engine->prefs().getInt("Coins"));
        state.PauseTiming();
        // Destroyed while the timer is paused, so tearing the scene down is not measured either.
        engine.reset();
        state.ResumeTiming();
    }
    // Five iterations taking 10 s of wall time in all would give 60 * 5 / 10 = 30.
    state.counters["x_realtime"] = 60.0 * static_cast<double>(state.iterations()) / wall;
}
BENCHMARK(BM_CityMinuteOfDriving)->Unit(benchmark::kMillisecond)->Iterations(5);

// One frame's updates of the HUD, the minimap followers and every pick-up's spin in City.
void BM_HudAndCollectablesFrame(benchmark::State& state) {
    auto engine = bench::cityWithKestrel();
    // Two seconds at full throttle, 120 frames, get the car going before anything is measured.
    engine->input().setAxisOverride("Vertical", 1);
    for (int i = 0; i < 120; ++i) engine->frame(kFrame);
    std::vector<Component*> parts;
    for (auto* c : engine->findObjectsOfType<UIcarController>()) parts.push_back(c);
    for (auto* c : engine->findObjectsOfType<MiniMapCamera>()) parts.push_back(c);
    for (auto* c : engine->findObjectsOfType<MiniMapArrow>()) parts.push_back(c);
    for (auto* c : engine->findObjectsOfType<CoinAndDiamondRotator>()) parts.push_back(c);
    // Calls Update() directly with no engine frame between, so physics and the other components
    // stay out of the figure. The collected pointers stay valid because no scene is loaded
    // meanwhile.
    for (auto _ : state)
        for (Component* c : parts) c->Update();
    state.counters["components"] = static_cast<double>(parts.size());
}
BENCHMARK(BM_HudAndCollectablesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
