// What a race costs: a whole three-lap race in City with seven rivals through the shipped program
// (the acceptance scenario, start to exit), and one rival's thinking for one physics step.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchSetup.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PrefsStore.h"
#include "game/driving/Circuit.h"
#include "game/driving/RaceDirector.h"

using namespace revline;

namespace {

constexpr const char* kRaceScript = REVLINE_SOURCE_DIR "/tests/scenarios/race/city_rivals_finish.rls";

// Game seconds a script runs for: its "seconds" and "frames" commands, and the frame of each load.
double scriptSeconds(const std::string& path) {
    std::ifstream in(path);
    double total = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string command;
        double amount = 0;
        words >> command;
        if (command == "load") total += 1.0 / 60;
        if ((command == "seconds" || command == "frames") && words >> amount)
            total += command == "seconds" ? amount : amount / 60;
    }
    return total;
}

void BM_CityRace3Laps(benchmark::State& state) {
    const double seconds =
        bench::medianRunSeconds(state, std::string("--headless --prefs :memory: --script ") + kRaceScript);
    if (seconds < 0) return;
    state.counters["wall_ms"] = seconds * 1e3;
    state.counters["x_realtime"] = scriptSeconds(kRaceScript) / seconds;
}
BENCHMARK(BM_CityRace3Laps)->Unit(benchmark::kMillisecond)->Iterations(5);

// Half a minute into a City race, the field spread round the lap: each iteration is one rival
// finding its place on the circuit and choosing its pedals and steering, as at every step (with
// no time passing, so the benchmark leaves its race as it found it).
void BM_RivalThinking(benchmark::State& state) {
    auto engine = bench::cityWithKestrel();
    auto* race = engine->findObjectOfType<RaceDirector>();
    race->StartRace();
    while (race->raceTime < 30) engine->frame(1.0f / 60);
    const CircuitPath& path = race->circuit->path();
    std::vector<CarOnCircuit> view;
    std::vector<const RaceDirector::Entry*> rivals;
    for (const RaceDirector::Entry& e : race->entries()) {
        view.push_back(e.state);
        if (!e.human()) rivals.push_back(&e);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        const RaceDirector::Entry& e = *rivals[next];
        CarOnCircuit self = e.state;
        self.place = path.locate(self.position, self.place, 10);
        e.driver->drive(path, view, self, RivalDriver::Phase::Race, 0);
        benchmark::DoNotOptimize(e.driver->steer());
        next = (next + 1) % rivals.size();
    }
    state.counters["rivals"] = static_cast<double>(rivals.size());
}
BENCHMARK(BM_RivalThinking)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
