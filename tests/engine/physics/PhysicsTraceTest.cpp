// Recorded physics traces: every rigid body's pose after every step of a few drives, hashed per
// second of game time and compared with the files in tests/engine/physics/traces/. Any change to
// how things move shows here first; a change made on purpose is recorded again with
// REVLINE_WRITE_TRACES=1 (and said so in its commit).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/AppOptions.h"
#include "app/EngineSetup.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PrefsStore.h"
#include "platform/tween/TweenPath.h"
#include "platform/vehicles/VehicleController.h"
#include "tests/engine/physics/PoseTrace.h"
#include "tests/game/driving/CourseDriver.h"

namespace revline {
namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;

std::unique_ptr<Engine> gameEngine() {
    AppOptions options;
    options.headless = true;
    options.contentDir = REVLINE_SOURCE_DIR "/content";
    options.prefsPath = ":memory:";
    auto engine = createEngine(options);
    engine->loadCatalogue();
    return engine;
}

// The Kestrel on `scene`, from the time trial's restart point, driven round the course.
void driveCourse(Engine& engine, const std::string& scene, float seconds, float waitFirst = 0) {
    engine.prefs().setString("CurrentCar", "Kestrel");
    engine.loadScene(scene);
    engine.frame(kFrame);
    GameObject* car = engine.find("Kestrel");
    ASSERT_NE(car, nullptr);
    test::CourseDriver driver(*engine.find("TimeTrial/Route")->getComponent<TweenPath>());
    engine.input().pressKeyOnce("backspace");
    engine.frame(kFrame);
    const auto* controller = car->getComponent<VehicleController>();
    for (int i = 0; i < int(waitFirst / kFrame); ++i) engine.frame(kFrame);  // parked, nothing held
    for (int i = 0; i < int(seconds / kFrame); ++i) {
        driver.steer(engine, car->transform(), *controller);
        engine.frame(kFrame);
    }
}

struct TraceCase {
    const char* name;
    std::function<void(Engine&)> run;
};

class PhysicsTrace : public testing::TestWithParam<TraceCase> {};

TEST_P(PhysicsTrace, EveryBodysPoseAtEveryStepIsTheRecordedOne) {
    const TraceCase& c = GetParam();
    auto engine = gameEngine();
    auto& trace = engine->addSystem(std::make_unique<test::PoseTrace>(*engine));
    c.run(*engine);
    const std::string got = trace.text();
    ASSERT_FALSE(got.empty());

    const fs::path file =
        fs::path(REVLINE_SOURCE_DIR) / "tests/engine/physics/traces" / (std::string(c.name) + ".trace");
    if (std::getenv("REVLINE_WRITE_TRACES")) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << got;
        GTEST_SKIP() << "recorded " << file;
    }
    std::ifstream in(file);
    ASSERT_TRUE(in) << "no recorded trace " << file << " (REVLINE_WRITE_TRACES=1 records one)";
    std::stringstream want;
    want << in.rdbuf();
    std::istringstream a(got), b(want.str());
    std::string x, y;
    while (std::getline(b, y)) {
        ASSERT_TRUE(std::getline(a, x)) << "the run ended before step " << y;
        ASSERT_EQ(x, y) << "poses differ from the recorded ones by this step (step, hash)";
    }
    EXPECT_FALSE(std::getline(a, x)) << "the run went on after the recorded trace: " << x;
}

INSTANTIATE_TEST_SUITE_P(Drives, PhysicsTrace,
                         testing::Values(TraceCase{"CityLap", [](Engine& e) { driveCourse(e, "City", 70); }},
                                         TraceCase{"AirportLap", [](Engine& e) { driveCourse(e, "Airport", 70); }},
                                         TraceCase{"OffRoadLap", [](Engine& e) { driveCourse(e, "OffRoad", 70); }},
                                         TraceCase{"CityParkedThenDriven",
                                                   [](Engine& e) { driveCourse(e, "City", 15, 6); }}),
                         [](const testing::TestParamInfo<TraceCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace revline
