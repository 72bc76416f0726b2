/*
 * Checks where the window settings file is looked for, and what loading gives after a save,
 * without a file and with a damaged one. The path case sets environment variables for a scope at a
 * time, and the others work in a folder made for the running test. In these cases load() returns
 * settings whatever the file holds, and reports unusable content through its warning string.
 */
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/window/WindowSettings.h"
#include "tests/ScopedEnv.h"

namespace revline {
namespace {

class WindowSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests running side by side do not share a
        // folder. Clearing it first removes what an aborted run left behind.
        dir_ = std::filesystem::temp_directory_path() /
               ("revline-window-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // The stream is a temporary that closes at the end of the statement, so the text is written
    // out before load() reads it.
    void write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

    std::filesystem::path dir_;
};

TEST_F(WindowSettingsTest, FileFollowsAnAbsoluteXdgConfigHomeThenHome) {
    test::ScopedEnv home("HOME", "/home/driver");
    {
        test::ScopedEnv config("XDG_CONFIG_HOME", "/tmp/cfg");
        EXPECT_EQ(WindowSettings::defaultFile(), std::filesystem::path("/tmp/cfg/revline/window.json"));
    }
    // A relative path or an unset variable does not count, and the file goes under .config in HOME
    // instead.
    const std::optional<std::string> ignored[] = {"", "cfg", std::nullopt};
    for (const std::optional<std::string>& config : ignored) {
        test::ScopedEnv unused("XDG_CONFIG_HOME", config);
        EXPECT_EQ(WindowSettings::defaultFile(), std::filesystem::path("/home/driver/.config/revline/window.json"))
            << config.value_or("(unset)");
    }
}

TEST_F(WindowSettingsTest, SavedSettingsComeBack) {
    // SetUp does not create "nested", so save() has to.
    const auto file = dir_ / "nested" / "window.json";
    std::string error;
    const WindowSettings saved{1600, 900, true};
    ASSERT_TRUE(saved.save(file, error)) << error;
    std::string warning;
    EXPECT_EQ(WindowSettings::load(file, warning), saved);
    EXPECT_TRUE(warning.empty());
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

TEST_F(WindowSettingsTest, MissingFileGivesDefaultsQuietly) {
    std::string warning;
    EXPECT_EQ(WindowSettings::load(dir_ / "absent.json", warning), WindowSettings{});
    EXPECT_TRUE(warning.empty());
}

TEST_F(WindowSettingsTest, BadFilesGiveDefaultsAndNameTheFile) {
    struct Case {
        std::string text;
        WindowSettings expected;
    };
    // Fields fall back one by one: a width that is text becomes 1280 while the height of 800 is
    // kept, and a fullscreen of 1 is a number and no boolean, so it gives false.
    const Case cases[] = {
        {"{not json", WindowSettings{}},
        {"[1, 2]", WindowSettings{}},
        {R"({"width": "wide", "height": 800})", WindowSettings{1280, 800, false}},
        {R"({"width": 1024, "fullscreen": 1})", WindowSettings{1024, 720, false}},
    };
    for (const Case& c : cases) {
        const auto file = dir_ / "window.json";
        write(file, c.text);
        std::string warning;
        EXPECT_EQ(WindowSettings::load(file, warning), c.expected) << c.text;
        EXPECT_NE(warning.find(file.string()), std::string::npos) << c.text;
    }
}

TEST_F(WindowSettingsTest, AbsurdSizesAreClamped) {
    const auto file = dir_ / "window.json";
    // The large numbers do not fit in 32 bits, and the last is the highest unsigned 64-bit value,
    // which would turn into -1 as a signed one. They must be clamped by their real value before
    // being narrowed.
    for (const char* text : {R"({"width": 5, "height": 999999})", R"({"width": -5000000000, "height": 5000000000})",
                             R"({"width": -5, "height": 18446744073709551615})"}) {
        write(file, text);
        std::string warning;
        const WindowSettings s = WindowSettings::load(file, warning);
        EXPECT_EQ(s.width, 320) << text;
        EXPECT_EQ(s.height, 16384) << text;
        // Unlike a value of the wrong type, a number out of range is corrected without a warning.
        EXPECT_EQ(warning, "") << text;
    }
}

}  // namespace
}  // namespace revline
