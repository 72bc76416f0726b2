#pragma once
// The engine every benchmark measures: the game's own set-up (app/EngineSetup's installSystems:
// physics, audio, platform services, ads, UI input), headless, on an in-memory store. What ships is
// what is measured.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "tests/GameEngine.h"
#include "tests/SceneLoading.h"

namespace revline::bench {

inline std::unique_ptr<Engine> gameEngine(const std::string& contentDir = REVLINE_SOURCE_DIR "/content") {
    return test::gameEngine(contentDir);
}

// City with the Kestrel, after its first frame: where the driving benchmarks start.
inline std::unique_ptr<Engine> cityWithKestrel() {
    auto engine = gameEngine();
    engine->prefs().setString("CurrentCar", "Kestrel");
    test::loadScene(*engine, "City");
    engine->frame(1.0f / 60.0f);
    return engine;
}

// Wall seconds of one run of the shipped program with `args`; negative when it failed.
inline double runProgram(const std::string& args) {
    const std::string cmd = std::string(REVLINE_BINARY_DIR) + "/revline " + args + " > /dev/null 2>&1";
    const auto t0 = std::chrono::steady_clock::now();
    const int status = std::system(cmd.c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return status == 0 ? seconds : -1.0;
}

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Wall seconds of the shipped program with `args`, the median of one run per iteration after a
// first one; negative, with the benchmark marked failed, when a run fails.
inline double medianRunSeconds(benchmark::State& state, const std::string& args) {
    runProgram(args);  // a first start may fill the sound cache
    std::vector<double> runs;
    for (auto _ : state) {
        const double s = runProgram(args);
        if (s < 0) {
            state.SkipWithError("revline failed");
            return -1.0;
        }
        runs.push_back(s);
    }
    return median(runs);
}

}  // namespace revline::bench
