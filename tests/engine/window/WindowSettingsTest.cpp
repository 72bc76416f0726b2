#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/window/WindowSettings.h"

namespace revline {
namespace {

class WindowSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("revline-window-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        const char* old = std::getenv("XDG_CONFIG_HOME");
        if (old) oldConfig_ = old;
        const char* home = std::getenv("HOME");
        if (home) oldHome_ = home;
    }
    void TearDown() override {
        if (oldConfig_) setenv("XDG_CONFIG_HOME", oldConfig_->c_str(), 1);
        else unsetenv("XDG_CONFIG_HOME");
        if (oldHome_) setenv("HOME", oldHome_->c_str(), 1);
        std::filesystem::remove_all(dir_);
    }
    void write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

    std::filesystem::path dir_;
    std::optional<std::string> oldConfig_;
    std::optional<std::string> oldHome_;
};

TEST_F(WindowSettingsTest, FileFollowsXdgConfigHomeThenHome) {
    setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    EXPECT_EQ(WindowSettings::defaultFile(), std::filesystem::path("/tmp/cfg/revline/window.json"));
    setenv("XDG_CONFIG_HOME", "", 1);
    setenv("HOME", "/home/driver", 1);
    EXPECT_EQ(WindowSettings::defaultFile(), std::filesystem::path("/home/driver/.config/revline/window.json"));
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(WindowSettings::defaultFile(), std::filesystem::path("/home/driver/.config/revline/window.json"));
}

TEST_F(WindowSettingsTest, SavedSettingsComeBack) {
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
    write(file, R"({"width": 5, "height": 999999})");
    std::string warning;
    const WindowSettings s = WindowSettings::load(file, warning);
    EXPECT_EQ(s.width, 320);
    EXPECT_EQ(s.height, 16384);
}

}  // namespace
}  // namespace revline
