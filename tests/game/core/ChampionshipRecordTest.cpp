#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/PrefsStore.h"
#include "game/core/ChampionshipRecord.h"

namespace revline {
namespace {

using Finish = ChampionshipRecord::Finish;

ChampionshipRecord threeRounds() {
    ChampionshipRecord c;
    c.rounds = {"City", "Airport", "OffRoad"};
    c.difficulty = "Hard";
    c.laps = 2;
    return c;
}

std::vector<std::string> order(const ChampionshipRecord& c) {
    std::vector<std::string> names;
    for (const auto& s : c.standings()) names.push_back(s.driver->name + ":" + std::to_string(s.points));
    return names;
}

TEST(ChampionshipRecord, PointsGoToTheTopEightAndNothingToACarThatDidNotFinish) {
    const int expected[] = {0, 10, 8, 6, 5, 4, 3, 2, 1, 0};
    for (int p = 0; p <= 9; ++p) EXPECT_EQ(ChampionshipRecord::pointsFor(p), expected[p]) << p;
}

// Standings by points; a tie goes to more wins, then more seconds, then the better last round.
TEST(ChampionshipRecord, StandingsBreakTiesOnCountbackThenTheLastRound) {
    ChampionshipRecord c = threeRounds();
    c.addRound({{"Player", "Kestrel", 1}, {"Ines", "Nimbus", 2}, {"Tom", "Comet", 3}, {"Ada", "Kestrel", 0}});
    EXPECT_EQ(c.done(), 1);
    EXPECT_EQ(c.nextRound(), "Airport");
    c.addRound({{"Player", "Comet", 3}, {"Ines", "Nimbus", 1}, {"Tom", "Comet", 2}, {"Ada", "Kestrel", 4}});
    // Player 10 + 6 and Ines 8 + 10 ahead of Tom 6 + 8 (tied with the player on 16: one win to none).
    EXPECT_EQ(order(c), (std::vector<std::string>{"Ines:18", "Player:16", "Tom:14", "Ada:5"}));
    c.addRound({{"Player", "Comet", 2}, {"Ines", "Nimbus", 4}, {"Tom", "Comet", 1}, {"Ada", "Kestrel", 3}});
    // The player and Tom are level on points and on every place: Tom won the last round.
    EXPECT_EQ(order(c), (std::vector<std::string>{"Tom:24", "Player:24", "Ines:23", "Ada:11"}));
    EXPECT_TRUE(c.over());
    EXPECT_EQ(c.nextRound(), "");
    EXPECT_EQ(c.playerPosition(), 2);
    EXPECT_EQ(c.driver("Player")->car, "Comet");

    // Level on points, no wins either: A's second place counts before B's better last round.
    ChampionshipRecord countback = threeRounds();
    countback.addRound({{"A", "Kestrel", 2}, {"B", "Kestrel", 3}});
    countback.addRound({{"A", "Kestrel", 3}, {"B", "Kestrel", 4}});
    countback.addRound({{"A", "Kestrel", 6}, {"B", "Kestrel", 3}});
    EXPECT_EQ(order(countback), (std::vector<std::string>{"A:17", "B:17"}));
}

// A driver first seen in a later round (a player who missed one) has nothing for the rounds before.
TEST(ChampionshipRecord, ADriverWhoJoinsLateHasNoFinishForTheRoundsMissed) {
    ChampionshipRecord c = threeRounds();
    c.addRound({{"Ines", "Nimbus", 1}});
    c.addRound({{"Ines", "Nimbus", 2}, {"Player", "Kestrel", 1}});
    ASSERT_NE(c.driver("Player"), nullptr);
    EXPECT_EQ(c.driver("Player")->finishes, (std::vector<int>{0, 1}));
    EXPECT_EQ(c.done(), 2);
}

TEST(ChampionshipRecord, KeptInTheStoreAsTextAndReadBackTheSame) {
    auto store = PrefsStore::open(":memory:");
    std::string problem;
    EXPECT_FALSE(ChampionshipRecord::load(*store, problem));
    EXPECT_EQ(problem, "");
    ChampionshipRecord c = threeRounds();
    c.catchUp = true;
    c.addRound({{"Player", "Kestrel", 2}, {"Ines Duarte", "Nimbus", 1}});
    c.save(*store);
    const auto back = ChampionshipRecord::load(*store, problem);
    ASSERT_TRUE(back) << problem;
    EXPECT_EQ(back->toText(), c.toText());
    EXPECT_EQ(back->rounds, c.rounds);
    EXPECT_EQ(back->difficulty, "Hard");
    EXPECT_EQ(back->laps, 2);
    EXPECT_TRUE(back->catchUp);
    EXPECT_EQ(order(*back), order(c));
}

// Anything else under the key is no championship, and says why; the game starts a new one.
TEST(ChampionshipRecord, TextThatIsNoRecordIsRefusedWithTheReason) {
    const std::string good = R"("difficulty":"Normal","laps":3)";
    const struct {
        std::string text;
        const char* problem;
    } cases[] = {
        {"not json", "not a record"},
        {"[1,2]", "not a record"},
        {R"({"rounds":[],)" + good + R"(,"drivers":[]})", "no rounds"},
        {R"({"rounds":["City",""],)" + good + R"(,"drivers":[]})", "a round that names no map"},
        {R"({"rounds":["City"],"difficulty":"Insane","laps":3,"drivers":[]})", "no difficulty"},
        {R"({"rounds":["City"],"difficulty":"Normal","laps":0,"drivers":[]})", "no laps"},
        {R"({"rounds":["City"],"difficulty":"Normal","laps":2.5,"drivers":[]})", "no laps"},
        {R"({"rounds":["City"],)" + good + R"(,"catchUp":1,"drivers":[]})", "catch-up is not true or false"},
        {R"({"rounds":["City"],)" + good + "}", "no drivers"},
        {R"({"rounds":["City"],)" + good + R"(,"drivers":[{"name":"A","finishes":[1]}]})",
         "a driver without name, car or finishes"},
        {R"({"rounds":["City"],)" + good + R"(,"drivers":[{"name":"A","car":"K","finishes":[-1]}]})",
         "a finish that is no position"},
        {R"({"rounds":["City"],)" + good + R"(,"drivers":[{"name":"A","car":"K","finishes":[1,2]}]})",
         "more finishes than rounds"},
        {R"({"rounds":["City"],)" + good +
             R"(,"drivers":[{"name":"A","car":"K","finishes":[1]},{"name":"A","car":"K","finishes":[2]}]})",
         "a driver twice"},
    };
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_FALSE(ChampionshipRecord::fromText(c.text, problem)) << c.text;
        EXPECT_EQ(problem, c.problem) << c.text;
    }
}

}  // namespace
}  // namespace revline
