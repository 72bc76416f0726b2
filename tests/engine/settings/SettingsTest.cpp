/*
 * Tests how the player's settings are read, written and shared. Loading and saving are first tried
 * directly on files in a temporary folder, with missing, damaged and out-of-range content. The
 * service is then run over such files, to see whom it tells, when it writes and how often it
 * warns. One test forks two writers while the parent keeps reading the same file, looking for a
 * partial one. The last two tests need no files and cover the touch controls and the window sizes.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "engine/settings/Settings.h"
#include "engine/settings/SettingsService.h"
#include "engine/settings/WindowSizes.h"

namespace revline {
namespace {

// Gives each test an empty folder and removes it afterwards. The test's name is part of the
// folder's name, so that different tests run side by side do not share one.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("revline-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short can leave the same folder behind, and its files would change
        // the results.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // Replaces what an earlier call wrote. The stream is a temporary, so the file is flushed and
    // closed by the end of that statement and can be read as soon as the path is returned.
    std::filesystem::path write(const std::string& text) {
        const auto file = dir_ / "settings.json";
        std::ofstream(file) << text;
        return file;
    }

    std::filesystem::path dir_;
};

TEST_F(SettingsTest, SavedSettingsComeBackAndAMissingFileGivesDefaults) {
    std::string warning;
    // A missing file is not treated as damage: it gives defaults and no warning.
    EXPECT_EQ(loadSettings(dir_ / "none.json", warning), Settings{});
    EXPECT_EQ(warning, "");

    Settings s;
    s.masterVolume = 35;
    s.musicVolume = 0;
    s.effectsVolume = 70;
    s.vsync = false;
    s.shadows = false;
    s.quality = "medium";
    s.dynamicResolution = false;
    s.renderScale = 75;
    s.touchControls = TouchControls::Off;
    s.speedUnit = SpeedUnit::Kmh;
    std::string error;
    // The folder "nested" does not exist yet, so saving has to create it.
    const auto file = dir_ / "nested" / "settings.json";
    ASSERT_TRUE(saveSettings(s, file, error)) << error;
    EXPECT_EQ(loadSettings(file, warning), s);
    EXPECT_EQ(warning, "");
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

TEST_F(SettingsTest, DamagedFilesGiveOneWarningAndDefaults) {
    // The first three texts cannot be read as a settings object at all: one is cut short, one is a
    // list, one is empty. The others parse but hold a value of the wrong kind or an unknown name.
    // In both groups the result must equal the defaults in full.
    struct Case {
        const char* text;
        const char* warningPart;
    } cases[] = {
        {"{\"masterVolume\": 40,", "damaged settings file"},
        {"[1, 2]", "damaged settings file"},
        {"", "damaged settings file"},
        {"{\"masterVolume\": \"loud\", \"vsync\": 3}", "\"masterVolume\" should be a number"},
        {"{\"touchControls\": \"sometimes\"}", "\"touchControls\""},
        {"{\"quality\": \"ultra\"}", "\"quality\" should be \"low\", \"medium\" or \"high\""},
        {"{\"speedUnit\": \"knots\"}", "\"speedUnit\" should be \"mph\" or \"km/h\""},
    };
    for (const Case& c : cases) {
        std::string warning;
        const Settings s = loadSettings(write(c.text), warning);
        EXPECT_EQ(s, Settings{}) << c.text;
        EXPECT_NE(warning.find(c.warningPart), std::string::npos) << c.text << " -> " << warning;
        EXPECT_NE(warning.find("settings.json"), std::string::npos) << warning;
    }
}

// A bad entry costs only itself: "no" for shadows gives a warning and leaves the default, true,
// while vsync beside it is still read as false. Numbers out of range are moved to the nearest
// limit, so 250 becomes 100 and -4 becomes 0.
TEST_F(SettingsTest, GoodEntriesBesideABadOneAreKeptAndValuesComeIntoRange) {
    std::string warning;
    const Settings s = loadSettings(
        write(
            "{\"masterVolume\": 250, \"musicVolume\": -4, \"renderScale\": 10, \"shadows\": \"no\", \"vsync\": false}"),
        warning);
    EXPECT_EQ(s.masterVolume, 100);
    EXPECT_EQ(s.musicVolume, 0);
    EXPECT_EQ(s.renderScale, Settings::minRenderScale);
    EXPECT_TRUE(s.shadows);
    EXPECT_FALSE(s.vsync);
    EXPECT_NE(warning.find("\"shadows\""), std::string::npos);

    // Numbers far past what an int holds are clamped as numbers, not cast first.
    std::string hugeWarning;
    // On common platforms, casting 18446744073709551615 to int gives -1, which would then clamp to
    // 0 where 100 is wanted. 3000000000 is past the 32-bit limit of 2147483647 and would likewise
    // turn negative.
    const Settings huge = loadSettings(
        write("{\"masterVolume\": 1e300, \"musicVolume\": -1e300, \"effectsVolume\": 18446744073709551615, "
              "\"renderScale\": 3000000000}"),
        hugeWarning);
    EXPECT_EQ(huge.masterVolume, 100);
    EXPECT_EQ(huge.musicVolume, 0);
    EXPECT_EQ(huge.effectsVolume, 100);
    EXPECT_EQ(huge.renderScale, 100);
    // Clamping is silent; a number out of range is not worth a warning.
    EXPECT_EQ(hugeWarning, "");
}

TEST_F(SettingsTest, ServiceTellsListenersAndWritesOnlyChanges) {
    const auto file = write("{\"effectsVolume\": 20}");
    std::vector<std::string> warnings;
    SettingsService service;
    service.open(file, [&](const std::string& w) { warnings.push_back(w); });
    EXPECT_TRUE(warnings.empty());
    std::vector<int> heard;
    Connection listening = service.listen([&](const Settings& s) { heard.push_back(s.effectsVolume); });
    EXPECT_EQ(heard, std::vector<int>{20});  // told at once

    Settings s = service.get();
    s.effectsVolume = 55;
    service.set(s);
    service.set(s);  // no change: no one is told
    EXPECT_EQ(heard, (std::vector<int>{20, 55}));
    std::string warning;
    // Reads the file itself and not the service, to show that set has already written the change
    // without a separate save.
    EXPECT_EQ(loadSettings(file, warning).effectsVolume, 55);

    s.fullscreen = true;
    service.adopt(s);  // taken, not written
    EXPECT_TRUE(service.get().fullscreen);
    // The listener notes effectsVolume whatever it was that changed, so the third entry is a
    // second 55, brought by the change to fullscreen.
    EXPECT_EQ(heard.size(), 3u);

    // Ends the listening, so the change to 70 below goes through without a fourth entry.
    listening.disconnect();
    s.effectsVolume = 70;
    service.set(s);
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(SettingsTest, ServiceWarnsOnceForADamagedFileAndOnceForAnUnwritableOne) {
    // Collects across the three opens below, so the expected sizes run on from 1 to 2 to 3.
    std::vector<std::string> warnings;
    const auto warn = [&](const std::string& w) { warnings.push_back(w); };
    SettingsService service;
    service.open(write("not json"), warn);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(service.get(), Settings{});
    // Makes three changes with differing values, since set passes over one that changes nothing.
    // If warnings came with each failed write, there would be three of them here.
    const auto setVolumes = [&] {
        Settings s = service.get();
        for (int v : {10, 20, 30}) {
            s.masterVolume = v;
            service.set(s);
        }
        EXPECT_EQ(service.get().masterVolume, 30);  // still applied
    };

    // A folder where the file should be: it is neither read nor written over, one warning in all.
    const auto blocked = dir_ / "blocked";
    std::filesystem::create_directories(blocked / "settings.json");
    service.open(blocked / "settings.json", warn);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[1].find("is a folder, not a file"), std::string::npos) << warnings[1];
    setVolumes();
    EXPECT_EQ(warnings.size(), 2u);

    // No file yet, in a place where none can be made: the first write says so, the others not.
    service.open("/proc/revline-none/settings.json", warn);
    // Opening does not warn by itself, because the file is merely missing. The trouble shows at
    // the first write, as /proc lets no one create folders in it.
    ASSERT_EQ(warnings.size(), 2u);
    setVolumes();
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[2].find("/proc/revline-none/settings.json: cannot write the settings"), std::string::npos)
        << warnings[2];
}

// Two copies of the game on one config folder, both changing their settings: a third reading the
// file sees one of their files whole every time, never an empty or half one, and neither warns.
TEST_F(SettingsTest, TwoCopiesWritingTheFileNeverShowAnEmptyOne) {
    const auto file = dir_ / "settings.json";
    std::string error;
    ASSERT_TRUE(saveSettings(Settings{}, file, error)) << error;
    // Empties the output buffers before the fork, so that a child does not inherit waiting text
    // and print it a second time.
    std::fflush(nullptr);
    std::vector<pid_t> copies;
    for (int copy = 0; copy < 2; ++copy) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child leaves by _exit, so it does not return into the test framework or run
        // TearDown, which would remove the folder while the others use it. Memory is not shared
        // after the fork, so its exit status carries back whether it was warned.
        if (pid == 0) {
            SettingsService service;
            bool warned = false;
            service.open(file, [&](const std::string&) { warned = true; });
            Settings s = service.get();
            for (int i = 0; i < 400 && !warned; ++i) {
                // Copy 0 runs through 0 to 49 and copy 1 through 50 to 99. The value differs from
                // one step to the next, so set does not skip the write.
                s.masterVolume = copy * 50 + i % 50;
                service.set(s);
            }
            ::_exit(warned ? 1 : 0);
        }
        copies.push_back(pid);
    }
    int reads = 0, bad = 0;
    std::vector<int> ended(copies.size(), -1);  // exit status once a copy has ended
    while (std::count(ended.begin(), ended.end(), -1) > 0) {
        std::string warning;
        // The settings read are dropped, since a whole file from either copy is right. Only a
        // warning counts as a bad read.
        loadSettings(file, warning);
        ++reads;
        bad += !warning.empty();
        // WNOHANG makes waitpid return at once for a copy still running, so the reads go on
        // meanwhile. A copy whose status is noted is not waited for again, as its process is
        // already collected. 128 marks one that did not exit normally, such as one killed by a
        // signal.
        for (std::size_t i = 0; i < copies.size(); ++i)
            if (int status = 0; ended[i] < 0 && ::waitpid(copies[i], &status, WNOHANG) == copies[i])
                ended[i] = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    }
    EXPECT_EQ(bad, 0) << "of " << reads << " reads";
    EXPECT_EQ(ended, std::vector<int>(copies.size(), 0)) << "a copy could not write the settings";
    for (const auto& e : std::filesystem::directory_iterator(dir_))
        EXPECT_EQ(e.path().filename(), "settings.json") << "left beside it";
}

// The argument says whether touch is in use. The default setting follows it, while On and Off
// overrule it either way.
TEST(TouchControlsTest, ShownByChoiceOrOnceTouchIsInUse) {
    Settings s;
    EXPECT_FALSE(s.touchControlsShown(false));
    EXPECT_TRUE(s.touchControlsShown(true));
    s.touchControls = TouchControls::On;
    EXPECT_TRUE(s.touchControlsShown(false));
    s.touchControls = TouchControls::Off;
    EXPECT_FALSE(s.touchControlsShown(true));
}

TEST(WindowSizesTest, CommonSizesThatFitWithTheCurrentOneInItsPlace) {
    using Sizes = std::vector<PixelSize>;
    struct Case {
        const char* what;
        PixelSize usable, current;
        Sizes choices;
        PixelSize next;
    };
    // A size must fit both ways: 1920 x 1080 is left out of 1920 x 1050 because it is 30 rows too
    // tall. A current size that is not a common one, such as 1500 x 844, is put in its place by
    // size. A usable area of 0 x 0 means it is unknown and rules nothing out.
    const Case cases[] = {
        {"a 1080p display less its panel",
         {1920, 1050},
         {1280, 720},
         Sizes{{960, 540}, {1280, 720}, {1600, 900}},
         {1600, 900}},
        {"the last wraps round", {1920, 1050}, {1600, 900}, Sizes{{960, 540}, {1280, 720}, {1600, 900}}, {960, 540}},
        {"a size the player dragged to",
         {1920, 1050},
         {1500, 844},
         Sizes{{960, 540}, {1280, 720}, {1500, 844}, {1600, 900}},
         {1600, 900}},
        {"a small laptop", {1366, 740}, {1280, 720}, Sizes{{960, 540}, {1280, 720}}, {960, 540}},
        {"no display known",
         {0, 0},
         {1280, 720},
         Sizes{{960, 540}, {1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}, {3200, 1800}, {3840, 2160}},
         {1600, 900}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(windowSizeChoices(c.usable, c.current), c.choices) << c.what;
        // The next size is the one after the current in that list, and the last leads back to the
        // first: from 1600 x 900 to 960 x 540.
        EXPECT_EQ(nextWindowSize(c.usable, c.current), c.next) << c.what;
    }
}

}  // namespace
}  // namespace revline
