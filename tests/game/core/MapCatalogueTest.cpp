/*
 * Checks that a map catalogue is read from a JSON file with defaults filled in, refused with an
 * exact message when the file is wrong, and replaced by built-in records when there is no file.
 * The file tests write their text to a maps.json in a directory of their own, then pass its path
 * to the read together with the scene names that records may use. The last test takes the
 * catalogue from an engine instead, with its preferences held in memory.
 */
#include "game/core/MapCatalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/prefs/PrefsStore.h"

namespace revline {
namespace {

namespace fs = std::filesystem;

class MapCatalogueFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(REVLINE_BINARY_DIR) /
               ("map_catalogue_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A parameterised test's name holds a slash, as in NamingTheFileAndThePlace/not_a_list, so
        // the path can be two levels deep and both have to be created.
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string write(const std::string& text) {
        const fs::path file = dir_ / "maps.json";
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // file is complete before the caller reads it.
        std::ofstream(file) << text;
        return file.string();
    }
    fs::path dir_;
};

TEST_F(MapCatalogueFile, ReadsEveryFieldAndFillsWhatAMapMayLeaveOut) {
    const std::string file = write(R"({"maps": [
        {"scene": "City", "medalTimes": [56, 61.5, 72], "medalRewards": [40, 25, 15], "circuit": "Circuit"},
        {"scene": "Dunes", "title": "The Dunes", "price": 12, "currency": "diamonds", "lockKey": "isDunesLocked",
         "placement": "rewardedVideoTDFF", "preview": "previews/Dunes.png"}]})");
    // Garage has no record in the file, and that is accepted: the list limits which scenes a
    // record may name but does not demand a record for each.
    const MapCatalogue maps = MapCatalogue::read(file, {"Garage", "City", "Dunes"});
    ASSERT_EQ(maps.maps().size(), 2u);
    EXPECT_TRUE(maps.declared());
    const MapRecord& city = maps.maps()[0];
    EXPECT_EQ(city.title, "City");
    EXPECT_EQ(city.price, 0);
    EXPECT_TRUE(city.lockKey.empty());
    EXPECT_FLOAT_EQ(city.medalTimes[1], 61.5f);
    EXPECT_EQ(city.medalRewards[2], 15);
    EXPECT_EQ(city.circuit, "Circuit");
    const MapRecord* dunes = maps.byPlacement("rewardedVideoTDFF");
    ASSERT_NE(dunes, nullptr);
    EXPECT_EQ(dunes, maps.find("Dunes"));
    EXPECT_EQ(dunes->currency, Currency::Diamonds);
    // The file gives no placement title, so this one is built from the title: "The Dunes" becomes
    // "Try The Dunes".
    EXPECT_EQ(dunes->placementTitle, "Try The Dunes");
    EXPECT_FALSE(dunes->hasMedalTimes());
    // City names no placement, and a search for empty text must not return it as a match.
    EXPECT_EQ(maps.byPlacement(""), nullptr);
    // The built-in paid maps are not in this catalogue: they stay as built in.
    EXPECT_EQ(maps.paid(Currency::Coins).scene, "Airport");
    EXPECT_EQ(maps.paid(Currency::Coins).lockKey, "isAirportLocked");
}

struct BadFile {
    const char* name;
    const char* text;
    const char* message;  // after "<file>: "
};

// The fixture already derives from testing::Test, so only the parameter interface is added here;
// TestWithParam would bring in a second Test base.
class MapCatalogueRefuses : public MapCatalogueFile, public ::testing::WithParamInterface<BadFile> {};

// The read has to throw SceneError with exactly this text. If it returns, the failure is recorded
// inside the try block, and since that does not throw a SceneError the handler cannot hide it.
TEST_P(MapCatalogueRefuses, NamingTheFileAndThePlace) {
    const BadFile& c = GetParam();
    const std::string file = write(c.text);
    try {
        MapCatalogue::read(file, {"City", "Dunes", "Quarry"});
        ADD_FAILURE() << "read " << c.name;
    } catch (const SceneError& e) {
        EXPECT_EQ(std::string(e.what()), file + ": " + c.message);
    }
}

// A message locates the fault by index and adds the scene once it is known: maps[0].scene when it
// is missing, maps[0] (City).price after that. For duplicates the later record is blamed, so two
// City records give maps[1]. The case name becomes part of the test name, so it keeps to letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapCatalogueRefuses,
    ::testing::Values(
        BadFile{"not_a_list", R"({"maps": {}})", R"(expected {"maps": [{"scene": "Name", ...}, ...]})"},
        BadFile{"other_field", R"({"maps": [], "cars": []})", "cars: unknown field"},
        BadFile{"not_an_object", R"({"maps": ["City"]})", "maps[0]: expected an object of the map's fields"},
        BadFile{"no_scene", R"({"maps": [{"title": "X"}]})", "maps[0].scene: every map names its scene"},
        BadFile{"unknown_field", R"({"maps": [{"scene": "City", "colour": "red"}]})",
                "maps[0] (City).colour: unknown field"},
        BadFile{"price_text", R"({"maps": [{"scene": "City", "price": "5"}]})",
                "maps[0] (City).price: expected a whole number from 0 to 1000000000"},
        BadFile{"price_negative", R"({"maps": [{"scene": "City", "price": -5}]})",
                "maps[0] (City).price: expected a whole number from 0 to 1000000000"},
        BadFile{"currency", R"({"maps": [{"scene": "City", "currency": "gems"}]})",
                R"(maps[0] (City).currency: expected "coins" or "diamonds", found "gems")"},
        BadFile{"paid_without_key", R"({"maps": [{"scene": "Dunes", "price": 5}]})",
                "maps[0] (Dunes).lockKey: a map with a price needs a lock key"},
        BadFile{"medal_times", R"({"maps": [{"scene": "City", "medalTimes": [50, 60]}]})",
                "maps[0] (City).medalTimes: expected a list of three: gold, silver, bronze"},
        BadFile{"medal_time_negative", R"({"maps": [{"scene": "City", "medalTimes": [50, 60, -1]}]})",
                "maps[0] (City).medalTimes: expected seconds from 0 to 3600"},
        BadFile{"scene_twice", R"({"maps": [{"scene": "City"}, {"scene": "City"}]})",
                "maps[1] (City).scene: a second record for this scene"},
        BadFile{"unknown_scene", R"({"maps": [{"scene": "Moon"}]})",
                "maps[0] (Moon).scene: no such scene in scenes.json"},
        BadFile{
            "key_twice",
            R"({"maps": [{"scene": "Dunes", "price": 1, "lockKey": "k"}, {"scene": "Quarry", "price": 2, "lockKey": "k"}]})",
            R"(maps[1] (Quarry).lockKey: "k" is another map's lock key)"},
        BadFile{"placement_twice",
                R"({"maps": [{"scene": "Dunes", "placement": "p"}, {"scene": "Quarry", "placement": "p"}]})",
                R"(maps[1] (Quarry).placement: "p" is another map's placement)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Here the two built-in maps are the catalogue's own list, whereas a catalogue read from a file
// leaves them out of its list and still answers paid() with them.
TEST(MapCatalogue, WithoutAFileHoldsTheTwoPaidMapsTheScenesNameAndIsReadOncePerEngine) {
    Engine engine(std::string(REVLINE_SOURCE_DIR) + "/tests/fixtures/garage", PrefsStore::open(":memory:"));
    const MapCatalogue& maps = MapCatalogue::of(engine);
    EXPECT_FALSE(maps.declared());
    ASSERT_EQ(maps.maps().size(), 2u);
    const MapRecord& coins = maps.paid(Currency::Coins);
    EXPECT_EQ(coins.scene, "Airport");
    EXPECT_EQ(coins.lockKey, "isAirportLocked");
    EXPECT_EQ(coins.placement, "rewardedVideoTAFF");
    const MapRecord& diamonds = maps.paid(Currency::Diamonds);
    EXPECT_EQ(diamonds.scene, "OffRoad");
    EXPECT_EQ(diamonds.currency, Currency::Diamonds);
    EXPECT_EQ(diamonds.lockKey, "isOffRoadLocked");
    EXPECT_EQ(maps.byPlacement("rewardedVideoTORFF"), maps.find("OffRoad"));
    // Comparing addresses shows that the second call returns the same object, not an equal copy.
    EXPECT_EQ(&MapCatalogue::of(engine), &maps);
}

}  // namespace
}  // namespace revline
