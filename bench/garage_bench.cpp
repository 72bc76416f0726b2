// The garage screen: loading the start scene up to its first frame, and one browse step (the
// next car shown with its statistics and lock panel), with the game's engine systems installed.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchSetup.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PrefsStore.h"
#include "game/garage/CarGarageManager.h"
#include "tests/SceneLoading.h"

using namespace revline;

namespace {
std::unique_ptr<Engine> garageEngine() { return bench::gameEngine(); }
}  // namespace

static void BM_GarageLoadToFirstFrame(benchmark::State& state) {
    auto engine = garageEngine();
    // The first load also generates the music and click clips, which the engine then keeps.
    test::loadScene(*engine, "Garage");
    engine->frame(1.0f / 60);
    for (auto _ : state) {
        test::loadScene(*engine, "Garage");
        engine->frame(1.0f / 60);
    }
}
BENCHMARK(BM_GarageLoadToFirstFrame)->Unit(benchmark::kMillisecond);

static void BM_GarageColdStartWithClipGeneration(benchmark::State& state) {
    for (auto _ : state) {
        auto engine = garageEngine();
        test::loadScene(*engine, "Garage");
        engine->frame(1.0f / 60);
    }
}
BENCHMARK(BM_GarageColdStartWithClipGeneration)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_GarageBrowseStep(benchmark::State& state) {
    auto engine = garageEngine();
    test::loadScene(*engine, "Garage");
    engine->frame(1.0f / 60);
    auto* garage = engine->findObjectOfType<CarGarageManager>();
    if (!garage) {
        state.SkipWithError("no garage in the start scene");
        return;
    }
    for (auto _ : state) garage->ButtonPressedRight();
}
BENCHMARK(BM_GarageBrowseStep)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
