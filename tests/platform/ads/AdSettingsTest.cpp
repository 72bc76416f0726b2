/*
 * Checks how ad settings are parsed from JSON text, where the file is looked for, and what loading
 * from disk gives. A table of inputs goes through parse, which returns usable settings whatever
 * the text holds and reports problems through the warning string. The path test swaps environment
 * variables, and the file tests write real files under the build's binary directory and load them
 * back. A missing file is silent, while a malformed or unreadable one leaves the defaults plus a
 * warning.
 */
#include "platform/ads/AdSettings.h"

#include <gtest/gtest.h>

#include "tests/ScopedEnv.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace revline {
namespace {

namespace fs = std::filesystem;

// One row of input text and the settings it must produce. A key that is left out or rejected shows
// its default: "3361522", false, 2 seconds and 6 placements.
struct ParseCase {
    const char* name;
    const char* text;
    const char* gameId;
    bool testMode;
    float readyDelay;
    size_t placements;
    const char* warningHas;  // null: no warning
};

class AdSettingsParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(AdSettingsParse, ReadsWhatIsValidAndNamesTheRest) {
    const ParseCase& c = GetParam();
    std::string warning;
    const AdSettings s = AdSettings::parse(c.text, "/cfg/revline/ads.json", &warning);
    EXPECT_EQ(s.gameId, c.gameId);
    EXPECT_EQ(s.testMode, c.testMode);
    EXPECT_FLOAT_EQ(s.readyDelaySeconds, c.readyDelay);
    EXPECT_EQ(s.placements.size(), c.placements);
    if (!c.warningHas) {
        EXPECT_EQ(warning, "");
    } else {
        // The path handed to parse has to come back in the warning, so a player can tell which
        // file to correct.
        EXPECT_NE(warning.find("/cfg/revline/ads.json"), std::string::npos) << warning;
        EXPECT_NE(warning.find(c.warningHas), std::string::npos) << warning;
    }
}

// A bad key loses only itself: "game_id_as_number" falls back to "3361522" yet keeps testMode
// true. A list fails as a whole, so ["a", 3] gives the 6 defaults, not one placement. The row
// names become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdSettingsParse,
    ::testing::Values(
        ParseCase{"empty_object", "{}", "3361522", false, 2, 6, nullptr},
        ParseCase{"all_keys", R"({"gameId": "4410", "testMode": true, "readyDelaySeconds": 0.5,
                   "advertSeconds": 3, "skipAfterSeconds": 1, "placements": ["a", "b"]})",
                  "4410", true, 0.5f, 2, nullptr},
        ParseCase{"malformed_json", R"({"gameId": "4410",)", "3361522", false, 2, 6, "not valid JSON"},
        ParseCase{"not_an_object", R"(["gameId"])", "3361522", false, 2, 6, "expected an object"},
        ParseCase{"game_id_as_number", R"({"gameId": 4410, "testMode": true})", "3361522", true, 2, 6, "\"gameId\""},
        ParseCase{"game_id_not_decimal", R"({"gameId": "abc"})", "3361522", false, 2, 6, "\"gameId\""},
        ParseCase{"test_mode_as_string", R"({"testMode": "yes"})", "3361522", false, 2, 6, "\"testMode\""},
        ParseCase{"negative_delay", R"({"readyDelaySeconds": -1})", "3361522", false, 2, 6, "\"readyDelaySeconds\""},
        ParseCase{"bad_placements", R"({"placements": ["a", 3]})", "3361522", false, 2, 6, "\"placements\""},
        ParseCase{"unknown_key", R"({"gameID": "77"})", "3361522", false, 2, 6, "unknown setting \"gameID\""}),
    [](const ::testing::TestParamInfo<ParseCase>& i) { return std::string(i.param.name); });

using test::ScopedEnv;

TEST(AdSettingsPath, ConfigDirectoryFirstThenHome) {
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", "/x/config");
        EXPECT_EQ(AdSettings::defaultPath(), "/x/config/revline/ads.json");
    }
    // The first override ended with its block, so the two never overlap. Without XDG_CONFIG_HOME
    // the path is built from HOME plus .config.
    ScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(AdSettings::defaultPath(), "/home/player/.config/revline/ads.json");
}

TEST(AdSettingsFile, MissingFileIsSilentDefaults) {
    std::string warning;
    const AdSettings s = AdSettings::load("/nonexistent/revline/ads.json", &warning);
    EXPECT_EQ(warning, "");
    EXPECT_EQ(s.gameId, "3361522");
    EXPECT_FALSE(s.testMode);
}

TEST(AdSettingsFile, ReadsAFileAndWarnsOnceForAMalformedOne) {
    const fs::path dir = fs::path(REVLINE_BINARY_DIR) / "ads_settings_test";
    fs::create_directories(dir);
    // Each write uses a temporary stream that closes at the end of its statement, so load sees the
    // complete text.
    const fs::path file = dir / "ads.json";
    { std::ofstream(file) << R"({"gameId": "123", "testMode": true})"; }
    std::string warning;
    AdSettings s = AdSettings::load(file.string(), &warning);
    EXPECT_EQ(warning, "");
    EXPECT_EQ(s.gameId, "123");
    EXPECT_TRUE(s.testMode);

    { std::ofstream(file) << "gameId = 123"; }
    s = AdSettings::load(file.string(), &warning);
    EXPECT_NE(warning.find(file.string()), std::string::npos) << warning;
    // The result replaces the earlier settings entirely: neither "123" nor the true testMode may
    // linger.
    EXPECT_EQ(s.gameId, "3361522");
    EXPECT_FALSE(s.testMode);

    // The previous warning contains the file path, which begins with the directory path. Left
    // uncleared, it would satisfy the next check by itself.
    warning.clear();
    s = AdSettings::load(dir.string(), &warning);  // a directory where the file should be
    EXPECT_NE(warning.find(dir.string()), std::string::npos) << warning;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace revline
