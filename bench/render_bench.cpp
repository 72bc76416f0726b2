// Frame times of the renderer at 1280x720 offscreen: the City scene when it has a camera,
// and a generated town of about 2000 boxes; plus the time from nothing to the first frame.
// Run under Xvfb or with SDL_VIDEODRIVER=offscreen; figures are per whole frame (engine walk,
// shadows, depth pre-pass, scene, UI, MSAA resolve, finish). The counters are the last camera's.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "app/EngineSetup.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Widgets.h"

using namespace revline;
using Clock = std::chrono::steady_clock;

namespace {

// REVLINE_BENCH_FRAMES shortens a run while profiling.
int framesPerRun()
{
    const char* env = std::getenv("REVLINE_BENCH_FRAMES");
    return env && std::atoi(env) > 0 ? std::atoi(env) : 600;
}

void buildTown(Engine& engine)
{
    auto paint = [](const char* hex) {
        auto m = std::make_shared<Material>();
        m->color = *Color::parseHtml(hex);
        return m;
    };
    const std::vector<std::shared_ptr<Material>> palette{paint("#b0a89a"), paint("#8a9aa8"), paint("#c8b078"),
                                                         paint("#9c6b5a"), paint("#6f7f6a")};
    auto ground = std::make_shared<Material>();
    ground->setTexture("_MainTex", engine.texture("gen:asphalt"));

    GameObject* floor = engine.createObject("Ground");
    floor->transform().setLocalScale({40, 1, 40});
    floor->addComponent<MeshFilter>()->mesh = "plane";
    floor->addComponent<MeshRenderer>()->materials = {ground};

    // 44 x 45 blocks of buildings on a 9 m grid: 1980 boxes.
    int n = 0;
    for (int i = 0; i < 44; ++i)
        for (int j = 0; j < 45; ++j, ++n) {
            GameObject* b = engine.createObject("Building");
            const float h = 3.0f + static_cast<float>((i * 7 + j * 13) % 17);
            b->transform().setLocalPosition({(static_cast<float>(i) - 22.0f) * 9.0f, h * 0.5f, (static_cast<float>(j) - 22.0f) * 9.0f});
            b->transform().setLocalScale({6, h, 6});
            b->addComponent<MeshFilter>()->mesh = n % 5 == 0 ? "cylinder" : "box";
            b->addComponent<MeshRenderer>()->materials = {palette[static_cast<std::size_t>(n) % palette.size()]};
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
void moveCamera(Engine& engine, int frame)
{
    auto* cam = engine.findObjectOfType<Camera>();
    if (!cam || cam->targetTexture) return;
    const float a = static_cast<float>(frame) * 0.01f;
    cam->transform().setPosition({std::sin(a) * 60.0f, 6.0f, std::cos(a) * 60.0f});
    cam->transform().lookAt({std::sin(a + 0.4f) * 50.0f, 2.0f, std::cos(a + 0.4f) * 50.0f});
}

void report(benchmark::State& state, std::vector<double> ms, double firstFrameMs, const render::RenderSystem& render,
            int staticShadowRedraws)
{
    std::sort(ms.begin(), ms.end());
    const auto pct = [&](double p) { return ms[static_cast<std::size_t>(std::min(ms.size() - 1.0, p * ms.size()))]; };
    state.counters["p50_ms"] = pct(0.50);
    state.counters["p90_ms"] = pct(0.90);
    state.counters["p99_ms"] = pct(0.99);
    state.counters["max_ms"] = ms.back();
    state.counters["first_frame_ms"] = firstFrameMs;
    state.counters["draw_calls"] = render.lastStats().drawCalls;
    state.counters["items_drawn"] = render.lastStats().itemsDrawn;
    state.counters["shadow_casters"] = render.lastStats().shadowCasters;
    state.counters["prepass_draw_calls"] = render.lastStats().prepassDrawCalls;
    state.counters["msaa_samples"] = render.samples();
    state.counters["dynamic_shadow_casters"] = render.lastStats().dynamicShadowCasters;
    state.counters["static_shadow_redraws"] = staticShadowRedraws;
}

// The game's own engine set-up (physics, audio, clips, platform), headless, with our drawing on top.
std::unique_ptr<Engine> gameEngine(const std::string& contentDir)
{
    AppOptions options;
    options.headless = true;
    options.contentDir = contentDir;
    options.prefsPath = ":memory:";
    return createEngine(options);
}

template <class Build>
void runScene(benchmark::State& state, const std::string& contentDir, Build&& build)
{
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
        const double firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        std::vector<double> ms;
        ms.reserve(static_cast<std::size_t>(framesPerRun()));
        int staticShadowRedraws = 0;
        for (int f = 0; f < framesPerRun(); ++f) {
            moveCamera(*engine, f);
            const auto t0 = Clock::now();
            engine->frame(1.0f / 60.0f);
            glFinish(); // count the GPU's work, not just the submission
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            if (r.lastStats().staticShadowsRedrawn) ++staticShadowRedraws;
            if (std::getenv("REVLINE_BENCH_TRACE")) std::fprintf(stderr, "frame %d %.1f ms\n", f, ms.back());
        }
        report(state, ms, firstFrameMs, r, staticShadowRedraws);
    }
}

void BM_GeneratedTown(benchmark::State& state)
{
    runScene(state, "/nonexistent", [](Engine& e) {
        buildTown(e);
        return true;
    });
}

void BM_CityScene(benchmark::State& state)
{
    runScene(state, std::string(REVLINE_SOURCE_DIR) + "/content", [](Engine& e) {
        e.loadCatalogue();
        if (e.buildIndexOf("City") < 0) return false;
        e.loadScene("City");
        // Profiling switches: leave out the minimap camera or the sun.
        if (std::getenv("REVLINE_BENCH_NO_MINIMAP"))
            if (GameObject* m = e.findPath("MiniMapCamera")) m->setActive(false);
        if (std::getenv("REVLINE_BENCH_NO_SUN"))
            for (Light* l : e.findObjectsOfType<Light>())
                if (l->type == LightType::Directional) l->setEnabled(false);
        return !e.findObjectsOfType<Camera>().empty();
    });
}

} // namespace

BENCHMARK(BM_GeneratedTown)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityScene)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
