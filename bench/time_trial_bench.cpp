// What the time trial costs: a frame of the lap timer, its panel and the ghost during a lap, and
// saving the ghost of a long best lap (the game waits for it at the finish line).
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/BenchSetup.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PrefsStore.h"
#include "game/driving/GhostFiles.h"
#include "game/driving/LapHud.h"
#include "game/driving/LapTimer.h"
#include "tests/SceneLoading.h"

using namespace revline;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A lap of 90 s at fifty poses a second, on a circle.
GhostRecording longLap() {
    GhostRecording g;
    g.scene = "City";
    g.car = "Kestrel";
    for (int i = 0; i <= 4500; ++i) {
        const float a = static_cast<float>(i) * 0.0014f;
        g.samples.push_back({Vec3(100 * std::cos(a), 0, 100 * std::sin(a)), glm::angleAxis(a, Vec3(0, 1, 0)), 0.1f});
    }
    g.lapTime = g.duration();
    g.splits.assign(7, 10.0f);
    return g;
}

// The timer's and the panel's Update with a lap running and the ghost of a best lap shown.
void BM_TimeTrialFrame(benchmark::State& state) {
    auto engine = bench::cityWithKestrel();
    std::string problem;
    GhostFiles(*engine).save(longLap(), problem);
    engine->prefs().setFloat("BestLapCity", longLap().lapTime);
    test::loadScene(*engine, "City");  // reads the best lap and its ghost
    engine->frame(kFrame);
    auto* timer = engine->findObjectOfType<LapTimer>();
    auto* hud = engine->findObjectOfType<LapHud>();
    engine->teleport(*engine->find("Kestrel"), Vec3(-70, 0.5f, -108));
    for (int i = 0; i < 120; ++i) engine->frame(kFrame);
    for (auto _ : state) {
        timer->Update();
        hud->LateUpdate();
    }
    state.counters["ghost_shown"] = engine->findPath("Ghost")->activeInHierarchy() ? 1 : 0;
}
BENCHMARK(BM_TimeTrialFrame)->Unit(benchmark::kMicrosecond);

// Encoding, writing, flushing to the disk and renaming the ghost of a 90 s lap.
void BM_SaveGhostOfALongLap(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("revline-bench-ghost-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        Engine engine(REVLINE_SOURCE_DIR "/content", PrefsStore::open((dir / "progress.db").string()));
        GhostFiles files(engine);
        const GhostRecording lap = longLap();
        std::string problem;
        for (auto _ : state) benchmark::DoNotOptimize(files.save(lap, problem));
        state.counters["bytes"] = static_cast<double>(lap.encode().size());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveGhostOfALongLap)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
