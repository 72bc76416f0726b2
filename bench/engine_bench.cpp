// Frame loop cost, scene load and process start-up of the headless game, and whole runs of the
// shipped program.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchSetup.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Light.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Reflection.h"
#include "engine/physics/BoxCollider.h"
#include "tests/SceneLoading.h"

namespace revline {
class TrivialUpdate : public Component {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};
}  // namespace revline
using namespace revline;
REVLINE_COMPONENT(TrivialUpdate)

static void BM_HeadlessFrame1000Objects(benchmark::State& state) {
    auto engine = bench::gameEngine();
    // Not "O" + ...: GCC 12 reports a false -Wrestrict in the inlined operator+.
    for (int i = 0; i < 1000; ++i)
        engine->createObject(std::string("O").append(std::to_string(i)))->addComponent<TrivialUpdate>();
    engine->frame(1.0f / 60);
    for (auto _ : state) engine->frame(1.0f / 60);
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessFrame1000Objects)->Unit(benchmark::kMicrosecond);

namespace {

// 5,000 objects that never move: a mesh each, every tenth a solid box too, with a camera and a sun.
void fillWithStillObjects(Engine& engine) {
    GameObject* cam = engine.createObject("Camera");
    cam->addComponent<Camera>();
    cam->transform().setLocalPosition({0, 20, -80});
    engine.createObject("Sun")->addComponent<Light>();
    for (int i = 0; i < 5000; ++i) {
        GameObject* o = engine.createObject(std::string("Still").append(std::to_string(i)));
        o->transform().setLocalPosition({static_cast<float>(i % 100) * 3.0f, 0.5f, static_cast<float>(i / 100) * 3.0f});
        o->addComponent<MeshFilter>()->setMesh("box");
        o->addComponent<MeshRenderer>();
        if (i % 10 == 0) o->addComponent<BoxCollider>();
    }
}

double secondsPerFrame(Engine& engine, int frames) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) engine.frame(1.0f / 60);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / frames;
}

}  // namespace

// A headless frame with 5,000 still objects against one of an empty scene, side by side in the
// same run (alternating batches, the median of each): nothing moves, so it should cost about
// the same. "x_empty" is the ratio.
static void BM_StillObjectsFrame(benchmark::State& state) {
    auto empty = bench::gameEngine();
    auto still = bench::gameEngine();
    fillWithStillObjects(*still);
    for (int i = 0; i < 120; ++i) {
        empty->frame(1.0f / 60);
        still->frame(1.0f / 60);
    }
    std::vector<double> emptyTimes, stillTimes;
    for (auto _ : state) {
        emptyTimes.push_back(secondsPerFrame(*empty, 200));
        stillTimes.push_back(secondsPerFrame(*still, 200));
    }
    const double e = bench::median(emptyTimes), s = bench::median(stillTimes);
    state.counters["empty_us"] = e * 1e6;
    state.counters["still_us"] = s * 1e6;
    state.counters["x_empty"] = s / e;
}
BENCHMARK(BM_StillObjectsFrame)->Unit(benchmark::kMillisecond)->Iterations(25);

// The shipped headless runner driving a minute of City with a car, start to exit (the script the
// scenario tests run). "x_realtime" is game time over wall time.
static void BM_RunnerCityMinute(benchmark::State& state) {
    const std::string args =
        "--headless --prefs :memory: --script " REVLINE_SOURCE_DIR "/tests/scenarios/driving/city_minute.rls";
    const double seconds = bench::medianRunSeconds(state, args);
    if (seconds < 0) return;
    state.counters["wall_ms"] = seconds * 1e3;
    state.counters["x_realtime"] = 60.0 / seconds;
}
BENCHMARK(BM_RunnerCityMinute)->Unit(benchmark::kMillisecond)->Iterations(9);

// Launch to the first garage frame in a window (software GL under a display server), start to exit
// of a run that draws one frame: the game draws its first frame as it starts, so the script adds
// none (a "frames 1" would add the second frame, which warms the shaders up).
static void BM_WindowedStartToFirstFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    const std::string script = std::filesystem::temp_directory_path() / "revline-first-frame.rls";
    std::ofstream(script) << "# the first frame only\n";
    const std::string args = "--prefs :memory: --script " + script;
    const double seconds = bench::medianRunSeconds(state, args);
    if (seconds < 0) return;
    state.counters["wall_ms"] = seconds * 1e3;
}
BENCHMARK(BM_WindowedStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(7);

static void BM_LoadScene(benchmark::State& state, const char* scene) {
    auto engine = bench::gameEngine();
    for (auto _ : state) {
        test::loadScene(*engine, scene);
        engine->frame(1.0f / 60);
    }
}
BENCHMARK_CAPTURE(BM_LoadScene, Garage, "Garage")->Unit(benchmark::kMillisecond);

static void BM_HeadlessStartToExit(benchmark::State& state) {
    const std::string exe = REVLINE_BINARY_DIR "/revline";
    const std::string script = std::filesystem::temp_directory_path() / "revline-empty.rls";
    std::ofstream(script) << "# nothing\n";
    const std::string cmd = exe + " --headless --prefs :memory: --script " + script + " > /dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(cmd.c_str()) != 0) state.SkipWithError("revline failed");
    }
}
BENCHMARK(BM_HeadlessStartToExit)->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
