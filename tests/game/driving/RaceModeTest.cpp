#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/InstallAudio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/DriveRequest.h"
#include "game/driving/Circuit.h"
#include "game/driving/PlayerCar.h"
#include "game/driving/RaceDirector.h"
#include "game/driving/RaceMode.h"
#include "tests/SceneLoading.h"

namespace revline {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::unique_ptr<Engine> game(const char* difficulty) {
    auto engine = std::make_unique<Engine>(REVLINE_SOURCE_DIR "/content", PrefsStore::open(":memory:"));
    engine->setHeadless(true);
    engine->loadCatalogue();
    installPhysics(*engine);
    installAudio(*engine);
    engine->prefs().setString("CurrentCar", "Kestrel");
    engine->prefs().setString("RaceDifficulty", difficulty);
    return engine;
}

void runUntil(Engine& engine, const std::function<bool()>& done, float seconds) {
    for (float t = 0; t < seconds && !done(); t += kFrame) engine.frame(kFrame);
}

struct Case {
    const char* scene;
    const char* difficulty;
    int coins;  // for a win
};

std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.scene << " " << c.difficulty; }

class RaceModeOnEveryMap : public ::testing::TestWithParam<Case> {};

// The map choice asks for a one-lap race; the player's car is put round the circuit a few metres at
// a time, ahead of every rival, and wins. The win is paid once, at the difficulty's rate, with the
// best finish; the rivals coming home later and the table staying up pay nothing more.
TEST_P(RaceModeOnEveryMap, APlayerAheadOfTheRivalsWinsAndIsPaidOnce) {
    const Case c = GetParam();
    auto owner = game(c.difficulty);
    Engine& engine = *owner;
    engine.prefs().setInt("RaceLaps", 1);
    engine.shared<DriveRequest>() = DriveRequest{c.scene, DriveMode::Race, false};
    test::loadScene(engine, c.scene);
    engine.frame(kFrame);
    engine.frame(kFrame);
    EXPECT_TRUE(engine.shared<DriveRequest>().scene.empty());
    auto* race = engine.findObjectOfType<RaceDirector>();
    auto* mode = engine.findObjectOfType<RaceMode>();
    ASSERT_NE(race, nullptr);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(race->laps, 1);
    runUntil(
        engine, [&] { return race->state == RaceState::Running; }, 10);
    ASSERT_EQ(race->state, RaceState::Running);
    GameObject* car = engine.find("Kestrel");
    ASSERT_NE(car, nullptr);

    const CircuitPath& path = race->circuit->path();
    for (float d = 0; d < path.length() + 12; d += 8) {
        const CircuitPath::Sample s = path.at(d);
        placeCar(engine, *car, s.centre + s.right * s.line + Vec3(0, 0.5f, 0), lookRotation(s.direction, kUp));
        engine.frame(kFrame);
        engine.frame(kFrame);
    }
    runUntil(
        engine, [&] { return mode->settled; }, 2);
    ASSERT_TRUE(mode->settled);
    EXPECT_EQ(mode->result, 1);
    EXPECT_EQ(mode->reward, c.coins);
    const int paid = engine.prefs().getInt("Coins", 0);  // the win and what lay on the way
    EXPECT_GE(paid, c.coins);
    EXPECT_EQ(engine.prefs().getInt(std::string("BestFinish") + c.scene + c.difficulty, 0), 1);

    runUntil(
        engine, [&] { return race->state == RaceState::Finished; }, 200);
    EXPECT_EQ(race->state, RaceState::Finished);
    for (float t = 0; t < 3; t += kFrame) engine.frame(kFrame);
    EXPECT_EQ(engine.prefs().getInt("Coins", 0), paid);
    ASSERT_TRUE(mode->results);
    EXPECT_TRUE(mode->results->activeInHierarchy());
    int results = 0;
    for (const auto& line : engine.log().lines()) results += line.text.rfind("Race result:", 0) == 0;
    EXPECT_EQ(results, 1);
}

INSTANTIATE_TEST_SUITE_P(Maps, RaceModeOnEveryMap,
                         ::testing::Values(Case{"City", "Normal", 40}, Case{"Airport", "Normal", 40},
                                           Case{"OffRoad", "Normal", 40}, Case{"Harbour", "Normal", 40},
                                           Case{"City", "Easy", 20}, Case{"City", "Hard", 60}),
                         [](const auto& info) { return std::string(info.param.scene) + info.param.difficulty; });

// A map loaded without a request is a free drive: no race, nothing shown.
TEST(RaceMode, AMapLoadedWithoutARequestIsAFreeDrive) {
    auto owner = game("Normal");
    Engine& engine = *owner;
    engine.shared<DriveRequest>() = DriveRequest{"Airport", DriveMode::Race, false};
    test::loadScene(engine, "City");
    for (int i = 0; i < 30; ++i) engine.frame(kFrame);
    auto* race = engine.findObjectOfType<RaceDirector>();
    ASSERT_NE(race, nullptr);
    EXPECT_EQ(race->state, RaceState::Idle);
    EXPECT_TRUE(engine.shared<DriveRequest>().scene.empty());
    const GameObject* hud = engine.find("RaceHUD");
    ASSERT_NE(hud, nullptr);
    const GameObject* panel = engine.findPath("RaceHUD/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
}

// The winner's time on City for one lap, the player's car left on the grid.
double winningTime(bool catchUp) {
    auto owner = game("Normal");
    Engine& engine = *owner;
    if (catchUp) engine.prefs().setInt("RaceCatchUp", 1);
    test::loadScene(engine, "City");
    engine.frame(kFrame);
    auto* race = engine.findObjectOfType<RaceDirector>();
    race->laps = 1;
    race->StartRace();
    EXPECT_EQ(race->catchUp, catchUp);
    runUntil(
        engine, [&] { return race->finishedCars > 0; }, 200);
    for (const auto* e : race->standings())
        if (e->finished) return e->finishTime;
    return 0;
}

// Catch-up help is off unless the player turns it on; on, the rivals ahead of a player left far
// behind ease off (by up to 8 %), so the winner takes longer.
TEST(RaceMode, CatchUpHelpSlowsTheRivalsAheadOnlyWhenTurnedOn) {
    const double off = winningTime(false), on = winningTime(true);
    ASSERT_GT(off, 0);
    EXPECT_GT(on, off * 1.04);
    EXPECT_LT(on, off * 1.1);
}

}  // namespace
}  // namespace revline
