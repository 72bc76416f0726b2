// Frame loop cost, scene load and process start-up of the headless game.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/EngineSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/PrefsStore.h"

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
    Engine engine(REVLINE_SOURCE_DIR "/content", PrefsStore::open(":memory:"));
    // Not "O" + ...: GCC 12 reports a false -Wrestrict in the inlined operator+.
    for (int i = 0; i < 1000; ++i) engine.createObject(std::string("O").append(std::to_string(i)))->addComponent<TrivialUpdate>();
    engine.frame(1.0f / 60);
    for (auto _ : state) engine.frame(1.0f / 60);
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessFrame1000Objects)->Unit(benchmark::kMicrosecond);

static void BM_LoadScene(benchmark::State& state, const char* scene) {
    // The game's own set-up (clip generators, physics, services), headless.
    AppOptions options;
    options.headless = true;
    options.prefsPath = ":memory:";
    options.contentDir = REVLINE_SOURCE_DIR "/content";
    auto engine = createEngine(options);
    engine->loadCatalogue();
    for (auto _ : state) {
        engine->loadScene(scene);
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
