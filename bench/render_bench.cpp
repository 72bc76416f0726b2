// Frame times of the renderer at 1280x720 offscreen: City following the driven car, and a
// generated town of about 2000 boxes; plus the time from nothing to the first frame, and the
// processor side of a still scene of 5,000 objects against an empty one. City runs
// twice: on the whole machine at high quality, and on two cores (the software rasterizer's
// threads and the process pinned to two processors) at the quality chosen for that machine, in a
// child process so the pinning holds from the start. A City race of eight cars runs the same two
// ways, both at the machine's own quality, and so does a two-player split-screen race. Run under Xvfb or with
// SDL_VIDEODRIVER=offscreen; figures are per whole frame (engine walk, shadows, depth pre-pass,
// scene, upscale, UI, finish). The counters are the last camera's.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <nlohmann/json.hpp>

#include "app/EngineSetup.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Light.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"
#include "engine/input/Seat.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "game/driving/Circuit.h"
#include "game/driving/PlayerCar.h"
#include "game/driving/RaceDirector.h"
#include "platform/vehicles/VehicleController.h"
#include "tests/SceneLoading.h"
#include "tests/game/driving/CircuitDriver.h"

using namespace revline;
using Clock = std::chrono::steady_clock;

namespace {

// REVLINE_BENCH_FRAMES shortens a run while profiling.
int framesPerRun() {
    const char* env = std::getenv("REVLINE_BENCH_FRAMES");
    return env && std::atoi(env) > 0 ? std::atoi(env) : 600;
}

void buildTown(Engine& engine) {
    auto paint = [](const char* hex) {
        auto m = std::make_shared<Material>();
        m->color = *Color::parseHtml(hex);
        return m;
    };
    const std::vector<std::shared_ptr<Material>> palette{paint("#b0a89a"), paint("#8a9aa8"), paint("#c8b078"),
                                                         paint("#9c6b5a"), paint("#6f7f6a")};
    auto ground = std::make_shared<Material>();
    ground->setTexture("_MainTex", engine.assets().texture("gen:asphalt"));

    GameObject* floor = engine.createObject("Ground");
    floor->transform().setLocalScale({40, 1, 40});
    floor->addComponent<MeshFilter>()->setMesh("plane");
    floor->addComponent<MeshRenderer>()->setMaterials({ground});

    // 44 x 45 blocks of buildings on a 9 m grid: 1980 boxes.
    int n = 0;
    for (int i = 0; i < 44; ++i)
        for (int j = 0; j < 45; ++j, ++n) {
            GameObject* b = engine.createObject("Building");
            const float h = 3.0f + static_cast<float>((i * 7 + j * 13) % 17);
            b->transform().setLocalPosition(
                {(static_cast<float>(i) - 22.0f) * 9.0f, h * 0.5f, (static_cast<float>(j) - 22.0f) * 9.0f});
            b->transform().setLocalScale({6, h, 6});
            b->addComponent<MeshFilter>()->setMesh(n % 5 == 0 ? "cylinder" : "box");
            b->addComponent<MeshRenderer>()->setMaterials({palette[static_cast<std::size_t>(n) % palette.size()]});
        }
    GameObject* sun = engine.createObject("Sun");
    sun->transform().setLocalEulerAngles({50, -30, 0});
    sun->addComponent<Light>()->type = LightType::Directional;
    if (std::getenv("REVLINE_BENCH_NO_SUN")) sun->setActive(false);
    GameObject* cam = engine.createObject("Main Camera");
    cam->addComponent<Camera>()->farClip = 600;
    GameObject* canvas = engine.createObject("Canvas");
    canvas->addComponent<Canvas>();
    GameObject* label = engine.createObject("Speed", &canvas->transform());
    label->addComponent<RectTransform>()->sizeDelta = {300, 60};
    auto* text = label->addComponent<Text>();
    text->text = "120 km/h";
    text->fontSize = 40;
}

// Drives the main camera around the block so culling and shadows keep changing.
void moveCamera(Engine& engine, int frame) {
    auto* cam = engine.findObjectOfType<Camera>();
    if (!cam || cam->targetTexture) return;
    const float a = static_cast<float>(frame) * 0.01f;
    cam->transform().setPosition({std::sin(a) * 60.0f, 6.0f, std::cos(a) * 60.0f});
    cam->transform().lookAt({std::sin(a + 0.4f) * 50.0f, 2.0f, std::cos(a + 0.4f) * 50.0f});
}

double residentMegabytes() {
    long pages = 0;
    long resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Run {
    std::vector<double> ms;
    std::vector<double> scales;
    double firstFrameMs = 0;
    int staticShadowRedraws = 0;
    double processorMs = 0;  // every thread's, the rasterizer's included, over the timed frames
};

// The processor time of the whole process (every thread), in milliseconds: on a shared machine
// it moves far less than the wall clock with what else runs.
double processMillis() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void report(benchmark::State& state, Run run, const render::RenderSystem& render) {
    // After the first second: the frames a player sees once the scene has settled.
    const auto settled =
        std::count_if(run.ms.begin() + std::min<std::ptrdiff_t>(60, static_cast<std::ptrdiff_t>(run.ms.size())),
                      run.ms.end(), [](double ms) { return ms > 50.0; });
    std::vector<double> ms = run.ms;
    std::sort(ms.begin(), ms.end());
    const auto pct = [&](double p) { return ms[static_cast<std::size_t>(std::min(ms.size() - 1.0, p * ms.size()))]; };
    state.counters["p50_ms"] = pct(0.50);
    state.counters["p90_ms"] = pct(0.90);
    state.counters["p99_ms"] = pct(0.99);
    state.counters["max_ms"] = ms.back();
    state.counters["over_50ms_after_1s"] = static_cast<double>(settled);
    state.counters["first_frame_ms"] = run.firstFrameMs;
    state.counters["processor_ms_per_frame"] =
        run.processorMs / static_cast<double>(std::max<std::size_t>(run.ms.size(), 1));
    state.counters["draw_calls"] = render.lastStats().drawCalls;
    state.counters["items_drawn"] = render.lastStats().itemsDrawn;
    state.counters["shadow_casters"] = render.lastStats().shadowCasters;
    state.counters["prepass_draw_calls"] = render.lastStats().prepassDrawCalls;
    state.counters["msaa_samples"] = render.samples();
    state.counters["dynamic_shadow_casters"] = render.lastStats().dynamicShadowCasters;
    state.counters["static_shadow_redraws"] = run.staticShadowRedraws;
    state.counters["triangles"] = static_cast<double>(render.lastStats().triangles);
    state.counters["font_bakes"] = render.uiRenderer().atlasBuilds();
    state.counters["quality"] = static_cast<double>(render.graphics().preset);  // 0 low, 1 medium, 2 high
    state.counters["scale_min"] = *std::min_element(run.scales.begin(), run.scales.end());
    double sum = 0;
    for (double s : run.scales) sum += s;
    state.counters["scale_mean"] = sum / static_cast<double>(run.scales.size());
    state.counters["resident_mb"] = residentMegabytes();
}

// The game's own engine set-up (physics, audio, clips, platform), headless, with our drawing on top.
std::unique_ptr<Engine> gameEngine(const std::string& contentDir) {
    AppOptions options;
    options.headless = true;
    options.contentDir = contentDir;
    options.prefsPath = ":memory:";
    return createEngine(options);
}

// REVLINE_BENCH_QUALITY: low, medium, high or auto (the machine's own, which needs the GL
// context); `fallback` otherwise. REVLINE_BENCH_SCALE fixes the render scale while profiling.
render::GraphicsSettings benchGraphics(const char* fallback) {
    const char* env = std::getenv("REVLINE_BENCH_QUALITY");
    const std::string name = env && *env ? env : fallback;
    const auto preset = render::parsePreset(name);
    render::GraphicsSettings g =
        render::GraphicsSettings::forPreset(preset ? *preset : render::RenderSystem::automaticPreset());
    if (const char* scale = std::getenv("REVLINE_BENCH_SCALE")) {
        g.dynamicResolution = false;
        g.renderScale = static_cast<float>(std::atof(scale));
    }
    return g;
}

// `build` fills the world (false: not available); `step` runs before each timed frame.
template <class Build, class Step>
void runScene(benchmark::State& state, const std::string& contentDir, const char* quality, Build&& build, Step&& step) {
    for (auto _ : state) {
        const auto start = Clock::now();
        auto engine = gameEngine(contentDir);
        std::string error;
        render::RenderSystem::Options options;
        if (const char* samples = std::getenv("REVLINE_BENCH_SAMPLES")) options.samples = std::atoi(samples);
        auto render = render::RenderSystem::createOffscreen(*engine, options, error);
        if (!render) {
            state.SkipWithError(("no GL context: " + error).c_str());
            return;
        }
        render->applyGraphics(benchGraphics(quality));
        render::RenderSystem& r = engine->addSystem(std::move(render));
        try {
            if (!build(*engine)) {
                state.SkipWithError("scene not available");
                return;
            }
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
        engine->frame(1.0f / 60.0f);
        glFinish();
        Run run;
        run.firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        run.ms.reserve(static_cast<std::size_t>(framesPerRun()));
        const double processorStart = processMillis();
        for (int f = 0; f < framesPerRun(); ++f) {
            step(*engine, f);
            const auto t0 = Clock::now();
            engine->frame(1.0f / 60.0f);
            glFinish();  // count the GPU's work, not just the submission
            run.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            run.scales.push_back(r.renderScale());
            if (r.lastStats().staticShadowsRedrawn) ++run.staticShadowRedraws;
            if (std::getenv("REVLINE_BENCH_TRACE"))
                std::fprintf(stderr, "frame %d %.1f ms scale %.2f draws %d triangles %ld%s\n", f, run.ms.back(),
                             r.renderScale(), r.lastStats().drawCalls, r.lastStats().triangles,
                             r.lastStats().staticShadowsRedrawn ? " shadows redrawn" : "");
        }
        run.processorMs = processMillis() - processorStart;
        report(state, std::move(run), r);
    }
}

void BM_GeneratedTown(benchmark::State& state) {
    runScene(
        state, "/nonexistent", "high",
        [](Engine& e) {
            buildTown(e);
            return true;
        },
        moveCamera);
}

// REVLINE_BENCH_HIDE=Tree,Bench: leave out every object whose name starts so.
void hideNamed(Engine& e) {
    const char* hide = std::getenv("REVLINE_BENCH_HIDE");
    if (!hide) return;
    std::vector<GameObject*> off;
    e.visit([&](GameObject& o) {
        for (std::string_view rest = hide; !rest.empty();) {
            const std::string_view prefix = rest.substr(0, rest.find(','));
            rest = prefix.size() < rest.size() ? rest.substr(prefix.size() + 1) : std::string_view{};
            if (!prefix.empty() && o.name.rfind(prefix, 0) == 0) off.push_back(&o);
        }
    });
    for (GameObject* o : off) o->setActive(false);
}

// City with the Kestrel, the profiling switches applied and `driver` made for its circuit; false
// when the scene or a camera is missing.
bool loadCity(Engine& e, std::unique_ptr<test::CircuitDriver>& driver) {
    e.loadCatalogue();
    if (e.buildIndexOf("City") < 0) return false;
    e.prefs().setString("CurrentCar", "Kestrel");
    test::loadScene(e, "City");
    // Profiling switches: leave out the minimap camera or the sun.
    if (std::getenv("REVLINE_BENCH_NO_MINIMAP"))
        if (GameObject* m = e.findPath("MiniMapCamera")) m->setActive(false);
    if (std::getenv("REVLINE_BENCH_NO_SUN"))
        for (Light* l : e.findObjectsOfType<Light>())
            if (l->type == LightType::Directional) l->setEnabled(false);
    hideNamed(e);
    if (Circuit* circuit = Circuit::find(e))
        driver = std::make_unique<test::CircuitDriver>(circuit->path(), test::CircuitDriver::Style{});
    return !e.findObjectsOfType<Camera>().empty();
}

// The follow camera keeps behind the car as a player's would.
void driveCar(Engine& e, GameObject* car, const std::unique_ptr<test::CircuitDriver>& driver) {
    if (car)
        if (auto* controller = car->getComponent<VehicleController>(); controller && driver)
            driver->steer(e, car->transform(), *controller);
}

void drivePlayer(Engine& e, const std::unique_ptr<test::CircuitDriver>& driver) {
    driveCar(e, e.findWithTag("Player"), driver);
}

void BM_CityScene(benchmark::State& state) {
    std::unique_ptr<test::CircuitDriver> driver;
    runScene(
        state, std::string(REVLINE_SOURCE_DIR) + "/content", "high",
        [&driver](Engine& e) { return loadCity(e, driver); }, [&driver](Engine& e, int) { drivePlayer(e, driver); });
}

// A race in City as a player sees it, at the machine's own quality with its dynamic resolution:
// the grid and the lights go by untimed, then the player's car is driven off among the seven
// rivals and the frames of the pack are timed.
void BM_CityRace(benchmark::State& state) {
    std::unique_ptr<test::CircuitDriver> driver;
    runScene(
        state, std::string(REVLINE_SOURCE_DIR) + "/content", "auto",
        [&driver](Engine& e) {
            if (!loadCity(e, driver)) return false;
            auto* race = e.findObjectOfType<RaceDirector>();
            if (!race) return false;
            race->StartRace();
            while (race->state != RaceState::Running) e.frame(1.0f / 60.0f);
            hideNamed(e);  // the rivals too, now they are on the grid
            return race->entries().size() == 8;
        },
        [&driver](Engine& e, int) { drivePlayer(e, driver); });
}

// Two players' race in City on one screen: both cars driven, each followed by its own view (one
// above the other at 1280x720), among six rivals, at the machine's own quality. Both views draw
// from the one frame's gathered scene.
void BM_CitySplitScreen(benchmark::State& state) {
    std::unique_ptr<test::CircuitDriver> drivers[2];
    runScene(
        state, std::string(REVLINE_SOURCE_DIR) + "/content", "auto",
        [&drivers](Engine& e) {
            e.shared<Seats>().seat(
                {SeatDevices::keyboardHalf(KeyboardSide::Left), SeatDevices::keyboardHalf(KeyboardSide::Right)});
            if (!loadCity(e, drivers[0])) return false;
            if (Circuit* circuit = Circuit::find(e))
                drivers[1] = std::make_unique<test::CircuitDriver>(circuit->path(), test::CircuitDriver::Style{});
            auto* race = e.findObjectOfType<RaceDirector>();
            if (!race) return false;
            race->StartRace();
            while (race->state != RaceState::Running) e.frame(1.0f / 60.0f);
            return race->entries().size() == 8 && playerCar(e, 1);
        },
        [&drivers](Engine& e, int) {
            for (std::size_t i = 0; i < 2; ++i) driveCar(e, playerCar(e, i), drivers[i]);
        });
}

// The link between parent and child: BM_CityScene2Cores sets it for the child, and main pins the
// process when it finds it.
constexpr const char* coresVariable = "REVLINE_BENCH_CORES";

// The benchmark `name` again in a child process on two processors, at the quality chosen for such a
// machine; its counters are this one's.
void onTwoCores(benchmark::State& state, const std::string& name) {
    for (auto _ : state) {
        int out[2];
        if (pipe(out) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string self = "/proc/self/exe";
        std::string filter = "--benchmark_filter=^" + name + "/";
        std::string format = "--benchmark_format=json";
        std::vector<char*> args{self.data(), filter.data(), format.data(), nullptr};
        std::vector<std::string> env{std::string(coresVariable) + "=2", "LP_NUM_THREADS=2",
                                     "REVLINE_BENCH_QUALITY=auto"};
        for (char** e = environ; *e; ++e) {
            const std::string v = *e;
            if (v.rfind("LP_NUM_THREADS=", 0) != 0 && v.rfind("REVLINE_BENCH_QUALITY=", 0) != 0 &&
                v.rfind(std::string(coresVariable) + "=", 0) != 0)
                env.push_back(v);
        }
        std::vector<char*> envp;
        for (std::string& v : env) envp.push_back(v.data());
        envp.push_back(nullptr);
        pid_t child = 0;
        const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, args.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        std::string text;
        char buffer[4096];
        for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(n));
        close(out[0]);
        int status = 0;
        if (spawned == 0) waitpid(child, &status, 0);
        const auto json = nlohmann::json::parse(text.substr(std::min(text.find('{'), text.size())), nullptr, false);
        if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || json.is_discarded() ||
            json["benchmarks"].empty()) {
            state.SkipWithError("the two-core run failed");
            return;
        }
        for (const auto& [name, value] : json["benchmarks"][0].items())
            if (value.is_number() && name != "iterations" && name.find("time") == std::string::npos &&
                name != "repetitions" && name != "repetition_index" && name != "threads" && name != "family_index" &&
                name != "per_family_instance_index")
                state.counters[name] = value.get<double>();
    }
}

void BM_CityScene2Cores(benchmark::State& state) { onTwoCores(state, "BM_CityScene"); }
void BM_CityRace2Cores(benchmark::State& state) { onTwoCores(state, "BM_CityRace"); }
void BM_CitySplitScreen2Cores(benchmark::State& state) { onTwoCores(state, "BM_CitySplitScreen"); }

// This thread's processor time, in microseconds.
double threadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// A windowed-size frame of a still scene: a camera over a ground plane, a sun and a HUD text,
// and `objects` still boxes in rows round the camera (most out of its view, as in a town).
double stillSceneMicros(int objects) {
    auto engine = gameEngine("/nonexistent");
    std::string error;
    auto render = render::RenderSystem::createOffscreen(*engine, {}, error);
    if (!render) return -1.0;  // no GL context
    render::GraphicsSettings g = render::GraphicsSettings::forPreset(render::QualityPreset::High);
    g.dynamicResolution = false;
    render->applyGraphics(g);
    render::RenderSystem& r = engine->addSystem(std::move(render));
    auto paint = std::make_shared<Material>();
    paint->color = *Color::parseHtml("#8a9aa8");
    GameObject* floor = engine->createObject("Ground");
    floor->transform().setLocalScale({40, 1, 40});
    floor->addComponent<MeshFilter>()->setMesh("plane");
    floor->addComponent<MeshRenderer>()->setMaterials({paint});
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(objects))));
    for (int n = 0; n < objects; ++n) {
        GameObject* b = engine->createObject("Crate");
        b->transform().setLocalPosition(
            {static_cast<float>(n % side - side / 2) * 4.0f, 0.5f, static_cast<float>(n / side - side / 2) * 4.0f});
        b->addComponent<MeshFilter>()->setMesh("box");
        b->addComponent<MeshRenderer>()->setMaterials({paint});
    }
    GameObject* sun = engine->createObject("Sun");
    sun->transform().setLocalEulerAngles({50, -30, 0});
    sun->addComponent<Light>()->type = LightType::Directional;
    GameObject* cam = engine->createObject("Main Camera");
    cam->addComponent<Camera>()->farClip = 300;
    cam->transform().setPosition({0, 3, 0});
    cam->transform().lookAt({10, 1, 30});
    GameObject* canvas = engine->createObject("Canvas");
    canvas->addComponent<Canvas>();
    GameObject* label = engine->createObject("Speed", &canvas->transform());
    label->addComponent<RectTransform>()->sizeDelta = {300, 60};
    label->addComponent<Text>()->text = "120 km/h";
    for (int f = 0; f < 30; ++f) {  // settle: shadows cached, fonts baked
        engine->frame(1.0f / 60.0f);
        glFinish();
    }
    std::vector<double> us;
    for (int f = 0; f < std::max(framesPerRun() / 2, 30); ++f) {
        // The frame's processor side: this thread's time less what the rasterizer did on it.
        const double t0 = threadMicros();
        engine->frame(1.0f / 60.0f);
        us.push_back(threadMicros() - t0 - r.lastStats().driverMicros);
        glFinish();
    }
    std::sort(us.begin(), us.end());
    return us[us.size() / 2];
}

// 5,000 still drawn objects against an empty scene, in one run: the frame's processor side
// should follow what moves, not what merely exists.
void BM_StillObjectsWindowed(benchmark::State& state) {
    for (auto _ : state) {
        const double empty = stillSceneMicros(0);
        const double still = stillSceneMicros(5000);
        if (empty < 0.0 || still < 0.0) {
            state.SkipWithError("no GL context");
            return;
        }
        state.counters["empty_cpu_us"] = empty;
        state.counters["still_cpu_us"] = still;
        state.counters["x_empty"] = still / std::max(empty, 1.0);
    }
}

// Pins this process to its first `count` allowed processors.
void pinToCores(int count) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
    cpu_set_t chosen;
    CPU_ZERO(&chosen);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &chosen);
            ++taken;
        }
    sched_setaffinity(0, sizeof chosen, &chosen);
}

}  // namespace

BENCHMARK(BM_GeneratedTown)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityScene)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityScene2Cores)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityRace)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityRace2Cores)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CitySplitScreen)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CitySplitScreen2Cores)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StillObjectsWindowed)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (const char* cores = std::getenv(coresVariable)) pinToCores(std::max(std::atoi(cores), 1));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
