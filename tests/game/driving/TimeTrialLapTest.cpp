#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/audio/InstallAudio.h"
#include "engine/core/Engine.h"
#include "engine/input/Seat.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/PrefsStore.h"
#include "game/driving/Checkpoint.h"
#include "game/driving/LapTimer.h"
#include "platform/tween/TweenPath.h"
#include "platform/vehicles/VehicleController.h"
#include "tests/SceneLoading.h"
#include "tests/game/driving/CourseDriver.h"

namespace revline {
namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;

// A map with the stock Kestrel, driven round its time-trial course through the real frame loop.
struct Course {
    Course(const std::string& scene, const std::string& store = ":memory:")
        : engine(REVLINE_SOURCE_DIR "/content", PrefsStore::open(store)) {
        engine.setHeadless(true);
        engine.loadCatalogue();
        installPhysics(engine);
        installAudio(engine);
        engine.prefs().setString("CurrentCar", "Kestrel");
        test::loadScene(engine, scene);
        engine.frame(kFrame);  // the spawner starts
        car = engine.find("Kestrel");
        timer = engine.find("TimeTrial")->getComponent<LapTimer>();
        driver = std::make_unique<test::CourseDriver>(*engine.find("TimeTrial/Route")->getComponent<TweenPath>());
        // From where the restart key puts the car, as a player starts.
        engine.input().pressKeyOnce("backspace");
        engine.frame(kFrame);
    }

    void frame() {
        driver->steer(engine, car->transform(), *car->getComponent<VehicleController>());
        engine.frame(kFrame);
    }

    // Drives until the lap count reaches `laps` or `seconds` of game time have gone.
    bool driveUntilLap(int laps, double seconds) {
        const double end = engine.time().time + seconds;
        while (timer->laps < laps && engine.time().time < end) frame();
        return timer->laps >= laps;
    }

    int warnings() {
        int n = 0;
        for (const auto& line : engine.log().lines()) {
            if (line.level != LogLevel::Warning) continue;
            ADD_FAILURE() << line.formatted();
            ++n;
        }
        return n;
    }

    Engine engine;
    GameObject* car = nullptr;
    LapTimer* timer = nullptr;
    std::unique_ptr<test::CourseDriver> driver;
};

class TimeTrialCourse : public testing::TestWithParam<const char*> {};

TEST_P(TimeTrialCourse, ACarefulDriverInAStockCarFinishesWithinTheBronzeTime) {
    Course c(GetParam());
    ASSERT_NE(c.car, nullptr);
    ASSERT_GT(c.timer->bronzeTime, 0);
    EXPECT_EQ(c.timer->nextGate, 0) << "waits for the start";
    ASSERT_TRUE(c.driveUntilLap(1, 2.0 * c.timer->bronzeTime)) << "gate " << c.timer->nextGate << " never reached";
    std::cout << GetParam() << " lap " << c.timer->lastLap << " s\n";
    EXPECT_LE(c.timer->lastLap, c.timer->bronzeTime);
    EXPECT_GE(c.timer->lastLap, 45.0f) << "a lap takes a stock car 45 to 90 s";
    EXPECT_EQ(c.warnings(), 0);
}

// The first solid thing between `from` and `to` that a driver cannot see over, or none: a
// circuit's barriers are drawn no higher than a driver's eyes (their colliders stand taller).
const Collider* between(const PhysicsSystem& physics, Vec3 from, const Vec3& to) {
    const Vec3 way = glm::normalize(to - from);
    for (int guard = 0; guard < 64; ++guard) {
        const auto hit = physics.raycast(from, way, glm::length(to - from));
        if (!hit || !hit->collider) return nullptr;
        if (hit->collider->gameObject().path().rfind("Trackside/Barriers/", 0) != 0) return hit->collider;
        from = hit->point + way * 0.05f;
    }
    return nullptr;
}

// From a driver's eyes at each gate, nothing (a building, a hangar, a hill) hides the next gate's
// banner.
TEST_P(TimeTrialCourse, EachGatesBannerIsInSightFromTheGateBefore) {
    Course c(GetParam());
    auto* physics = c.engine.system<PhysicsSystem>();
    physics->sync();
    const auto gate = [&](int i) { return c.engine.findPath("TimeTrial/Gate" + std::to_string(i)); };
    int count = 0;
    while (gate(count)) ++count;
    ASSERT_GE(count, 4);
    for (int i = 0; i < count; ++i) {
        const int n = (i + 1) % count;
        const GameObject* banner = c.engine.findPath("TimeTrial/Gate" + std::to_string(n) + "/Banner");
        ASSERT_NE(banner, nullptr);
        const Collider* in =
            between(*physics, gate(i)->transform().position() + Vec3(0, 1.2f, 0), banner->transform().position());
        EXPECT_EQ(in, nullptr) << "gate " << n << " hidden from gate " << i << " by " << in->gameObject().path();
    }
}

// Where the car was at each step of lap time (lap time in steps -> position), as driven.
using Track = std::map<long, Vec3>;

long step(float lapTime) { return std::lround(lapTime * 50.0f); }

// Drives `frames` frames and measures the ghost against the track at each frame it shows:
// how many frames it showed, and its largest distance from where the car was.
std::pair<int, float> ghostAgainst(Course& c, const Track& track, int frames) {
    const GameObject* ghost = c.engine.findPath("Ghost");
    int shown = 0;
    float worst = 0;
    for (int i = 0; i < frames; ++i) {
        c.frame();
        if (!ghost->activeInHierarchy()) continue;
        const auto at = track.find(step(c.timer->lapTime));
        worst = std::max(worst, at == track.end() ? 1e9f : glm::length(ghost->transform().position() - at->second));
        ++shown;
    }
    return {shown, worst};
}

TEST(TimeTrialGhost, ReplaysTheBestLapWhereTheCarWasAtTheSameLapTimeAlsoAfterARestart) {
    const fs::path dir = fs::temp_directory_path() / ("revline-ghost-lap-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string store = (dir / "progress.db").string();
    Track lap1;
    {
        Course c("City", store);
        while (c.timer->laps < 1 && c.engine.time().time < 200) {
            c.frame();
            if (c.timer->running() && c.timer->laps == 0) lap1[step(c.timer->lapTime)] = c.car->transform().position();
        }
        ASSERT_EQ(c.timer->laps, 1);
        // Lap two, flying start: a different line, the same ghost.
        const auto [shown, worst] = ghostAgainst(c, lap1, 1200);
        EXPECT_GT(shown, 1000);
        EXPECT_LT(worst, 0.03f) << "metres from where the car was";
        EXPECT_EQ(c.warnings(), 0);
    }
    ASSERT_TRUE(fs::exists(dir / "ghosts" / "City.ghost"));
    {
        Course c("City", store);  // the game started again: the ghost comes from its file
        const auto [shown, worst] = ghostAgainst(c, lap1, 2400);
        EXPECT_GT(shown, 1000);
        EXPECT_LT(worst, 0.03f) << "metres from where the car was";
        EXPECT_EQ(c.warnings(), 0);
    }
    fs::remove_all(dir);
}

TEST(TimeTrialStore, AStoredBestLapThatIsNotANumberIsNoBestAndTheNextLapReplacesIt) {
    Course c("City");
    c.engine.prefs().setFloat("BestLapCity", std::numeric_limits<float>::quiet_NaN());
    test::loadScene(c.engine, "City");
    c.engine.frame(kFrame);
    LapTimer* timer = c.engine.find("TimeTrial")->getComponent<LapTimer>();
    EXPECT_EQ(timer->bestLap, 0.0f);
    // Every gate in turn, then the start again.
    GameObject* car = c.engine.find("Kestrel");
    for (int gate = 0; gate <= timer->gateCount(); ++gate) {
        const Vec3 at = timer->gate(gate % timer->gateCount())->transform().position();
        c.engine.teleport(*car, at + Vec3(0, 0.5f, 0));
        for (int i = 0; i < 30; ++i) c.engine.frame(kFrame);
    }
    ASSERT_EQ(timer->laps, 1);
    EXPECT_FLOAT_EQ(c.engine.prefs().getFloat("BestLapCity"), timer->lastLap);
    EXPECT_EQ(c.warnings(), 0);
}

// Which of the course's gates show lit, in order.
std::vector<int> litGates(const LapTimer& timer) {
    std::vector<int> lit;
    for (int i = 0; i < timer.gateCount(); ++i) {
        const Checkpoint* gate = timer.gate(i);
        const MeshRenderer* banner = gate->banner.get();
        if (banner && !banner->materials().empty() && banner->materials().front() == gate->litMaterial)
            lit.push_back(i);
    }
    return lit;
}

TEST(TimeTrialTwoPlayers, EachPlayersNextGateIsLit) {
    Engine engine(REVLINE_SOURCE_DIR "/content", PrefsStore::open(":memory:"));
    engine.setHeadless(true);
    engine.loadCatalogue();
    installPhysics(engine);
    installAudio(engine);
    engine.prefs().setString("CurrentCar", "Kestrel");
    engine.shared<Seats>().seat(
        {SeatDevices::keyboardHalf(KeyboardSide::Left), SeatDevices::keyboardHalf(KeyboardSide::Right)});
    test::loadScene(engine, "City");
    for (int i = 0; i < 3; ++i) engine.frame(kFrame);
    const LapTimer& timer = *engine.find("TimeTrial")->getComponent<LapTimer>();
    GameObject* one = engine.find("Player1Car");
    GameObject* two = engine.find("Player2Car");
    ASSERT_TRUE(one && two);
    const auto driveInto = [&](GameObject& car, int gate, float aside) {
        engine.teleport(car, timer.gate(gate)->transform().position() + Vec3(0, 0.5f, aside));
        for (int i = 0; i < 30; ++i) engine.frame(kFrame);
    };
    EXPECT_EQ(litGates(timer), std::vector<int>{0});
    driveInto(*two, 0, -2);
    EXPECT_EQ(litGates(timer), (std::vector<int>{0, 1}));
    driveInto(*one, 0, 2);
    EXPECT_EQ(litGates(timer), std::vector<int>{1});
    driveInto(*two, 1, 0);
    EXPECT_EQ(litGates(timer), (std::vector<int>{1, 2}));
}

INSTANTIATE_TEST_SUITE_P(EveryMap, TimeTrialCourse, testing::Values("City", "Airport", "OffRoad", "Harbour"));

}  // namespace
}  // namespace revline
