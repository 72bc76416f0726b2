// Scenes at the loader's particle limits: every particle is simulated, but a frame draws a bounded
// number of them, whatever the number of systems (a software rasterizer took gigabytes for this).
#include "app/ParticleFeed.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/RenderSystem.h"
#include "platform/effects/ParticleSystem.h"
#include "tests/SceneLoading.h"
#include "tests/engine/render/GlTestContext.h"

namespace revline {
namespace {

class ParticleFeedTest : public render::testing::GlTest {};

TEST_F(ParticleFeedTest, AFrameDrawsABoundedShareOfManyFullSystems) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("revline-particles-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes.json") << R"({"scenes": ["Many"]})";
    std::string objects =
        R"({"name": "Camera", "transform": {"position": [0, 2, -30]}, "components": [{"type": "Camera"}]})";
    // Places 50 systems side by side, at x from -25 to 24. Each one's burst equals its maximum, so
    // it is full from the start, and a lifetime of 100 seconds means no particle dies during the
    // test.
    for (int i = 0; i < 50; ++i)
        objects += R"(, {"name": "Smoke)" + std::to_string(i) + R"(", "transform": {"position": [)" +
                   std::to_string(i - 25) + R"(, 0, 0]}, "components": [{"type": "ParticleSystem", "loop": true,
                   "duration": 100, "startLifetime": 100, "emissionRate": 10000, "burst": 10000,
                   "maxParticles": 10000}]})";
    std::ofstream(dir / "scenes" / "Many.json") << R"({"objects": [)" + objects + "]}";
    {
        // The engine lives in an inner scope so that it is gone before its content folder is
        // removed.
        Engine engine(dir.string(), PrefsStore::open(":memory:"));
        auto& render =
            engine.addSystem(std::make_unique<render::RenderSystem>(engine, render::RenderSystem::Options{}));
        connectParticles(render);
        engine.loadCatalogue();
        test::loadScene(engine, "Many");
        // Three frames are 0.05 seconds, far below the particle lifetime.
        for (int i = 0; i < 3; ++i) engine.frame(1.0f / 60.0f);
        int live = 0;
        for (const ParticleSystem* p : engine.findObjectsOfType<ParticleSystem>()) live += p->particleCount();
        // All 500000 particles must be live, so the bound on drawing is not met by simulating
        // fewer.
        EXPECT_EQ(live, 50 * 10000);
        // More than one full system's worth must be drawn, yet no more than 20000 of the 500000
        // live particles.
        EXPECT_GT(render.lastStats().particles, 10000);
        EXPECT_LE(render.lastStats().particles, 20000);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace revline
