/*
 * Runs races on the real maps in steps of a sixtieth of a second and reads the outcome from the
 * RaceDirector's entries. The player's car comes into being only as frames run after the scene is
 * loaded, so whether StartRace() is called before or after the first frame decides if the grid
 * begins with seven cars or eight. The player's car is not driven here; the rivals do the racing.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/driving/Circuit.h"
#include "game/driving/LapTimer.h"
#include "game/driving/RaceDirector.h"
#include "tests/GameEngine.h"
#include "tests/SceneLoading.h"

namespace revline {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// A rival a lap slower than this many gold laps is not racing.
constexpr double kGoldLaps = 1.6;
constexpr float kLongestStuck = 10;

// Sets the car and the difficulty before handing the engine over; callers load the scene
// afterwards, so both are in place by then.
std::unique_ptr<Engine> city(const char* difficulty = "Normal") {
    auto engine = test::gameEngine();
    engine->prefs().setString("CurrentCar", "Kestrel");
    engine->prefs().setString("RaceDifficulty", difficulty);
    return engine;
}

// A race started as the map loads, before the player's car is spawned: the car joins the grid.
TEST(Race, APlayerCarSpawnedAfterTheStartTakesTheLastSlot) {
    auto engine = city();
    test::loadScene(*engine, "City");
    auto* race = engine->findObjectOfType<RaceDirector>();
    race->StartRace();
    // Only the seven rivals are entered at this point.
    EXPECT_EQ(race->entries().size(), 7u);
    engine->frame(kFrame);  // the spawner starts
    engine->frame(kFrame);  // the first physics step
    ASSERT_EQ(race->entries().size(), 8u);
    const GameObject* car = engine->find("Kestrel");
    ASSERT_NE(car, nullptr);
    const RaceDirector::Entry* entry = race->entryFor(*car);
    ASSERT_NE(entry, nullptr);
    // Slots count from zero and race positions from one, so the last of eight cars has slot 7 and
    // position 8.
    EXPECT_EQ(entry->slot, 7);
    EXPECT_LT(glm::length(car->transform().position() - race->circuit->gridSlot(7).position), 0.5f);
    EXPECT_EQ(race->position, 8);
}

struct Case {
    const char* scene;
    const char* difficulty;
};

// GoogleTest prints the parameter of a failing case through this operator.
std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.scene << " " << c.difficulty; }

class RaceOnEveryMap : public ::testing::TestWithParam<Case> {};

// The player's car stands on the grid the whole race; the rivals race it out on the map's circuit.
TEST_P(RaceOnEveryMap, EveryRivalFinishesWithinTheGoldPaceAndNoneIsHeldUpLong) {
    const Case c = GetParam();
    auto owner = city(c.difficulty);
    Engine& engine = *owner;
    test::loadScene(engine, c.scene);
    engine.frame(kFrame);
    auto* race = engine.findObjectOfType<RaceDirector>();
    auto* timer = engine.findObjectOfType<LapTimer>();
    ASSERT_NE(race, nullptr);
    ASSERT_NE(timer, nullptr);
    ASSERT_GT(timer->goldTime, 0);
    race->StartRace();
    ASSERT_EQ(race->entries().size(), 8u);
    // Made a std::string so that the text is compared, not the addresses of two C strings.
    EXPECT_EQ(RaceDirector::difficultyName(race->difficulty), std::string(c.difficulty));
    // The limit covers the whole race: a gold time of 50 s over 3 laps would allow 1.6 * 50 * 3 =
    // 240 s. It also ends the loop below when a rival never comes home, which then shows up as an
    // unfinished entry.
    const double limit = kGoldLaps * timer->goldTime * race->laps;
    while (race->state != RaceState::Running) engine.frame(kFrame);
    while (race->finishedCars < 7 && race->raceTime < limit) engine.frame(kFrame);

    for (const RaceDirector::Entry& e : race->entries()) {
        // The player's car never leaves the grid, so it has no finish or best lap to check.
        if (e.human()) continue;
        SCOPED_TRACE(e.car ? e.car->name : e.driverName);
        EXPECT_TRUE(e.finished) << "after " << race->raceTime << " s";
        EXPECT_LE(e.driver->longestStuck, kLongestStuck);
        EXPECT_GT(e.bestLap, 0);
    }
    // A warning from any part of the engine fails the test, not just one about the race.
    for (const auto& line : engine.log().lines()) EXPECT_NE(line.level, LogLevel::Warning) << line.formatted();
}

// Test names must be unique and may hold only letters and digits here, so scene and difficulty are
// joined without a space, as in CityNormal.
INSTANTIATE_TEST_SUITE_P(Maps, RaceOnEveryMap,
                         ::testing::Values(Case{"City", "Normal"}, Case{"Airport", "Normal"}, Case{"OffRoad", "Normal"},
                                           Case{"Harbour", "Normal"}, Case{"City", "Easy"}, Case{"City", "Hard"}),
                         [](const auto& info) { return std::string(info.param.scene) + info.param.difficulty; });

}  // namespace
}  // namespace revline
