/*
 * Starts the built revline program as a separate process with a small generated scene and a
 * script, then judges it by its exit status, its captured output, its screenshots and the files it
 * leaves behind. The fixture keeps content, settings, log and output in one temporary folder,
 * which is removed after each test. Settings survive from one run to the next within a test, and
 * the checks on remembered window sizes depend on that. A derived fixture gives the program an
 * Xvfb display of a chosen size, and tests that need another scene overwrite Box.json before they
 * run. The arithmetic of the first window size is checked directly, without starting the program.
 */
#include <cstdlib>
#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "engine/render/ImageData.h"
#include "engine/window/Window.h"
#include "engine/window/WindowSettings.h"

namespace revline::render {
namespace {

// Runs the game binary in a window (an offscreen one when there is no display) with a watched
// script, as a player would start it with --script.
class WindowedRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        binary_ = std::filesystem::path(REVLINE_BINARY_DIR) / "revline";
        // Skipping here leaves `dir_` empty, which TearDown, still called after a skip, takes as
        // nothing to remove.
        if (!std::filesystem::exists(binary_))
            GTEST_SKIP() << "the revline program is not built in " << REVLINE_BINARY_DIR;
        // The process id keeps test programs that run side by side out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() / ("revline-windowed-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "content" / "scenes");
        // The unnamed stream is destroyed at the end of the statement, so the file is flushed and
        // closed before the program reads it. The same holds for the other files written this way.
        std::ofstream(dir_ / "content" / "scenes.json") << R"({"scenes": ["Box"]})";
        std::ofstream(dir_ / "content" / "scenes" / "Box.json") << R"({
          "materials": {"Paint": {"color": "#d02010"}},
          "objects": [
            {"name": "Sun", "transform": {"rotation": [50, -30, 0]},
             "components": [{"type": "Light", "lightType": "directional"}]},
            {"name": "Box", "transform": {"position": [0, 0, 4], "scale": [2, 2, 2]},
             "components": [{"type": "MeshFilter", "mesh": "box"},
                            {"type": "MeshRenderer", "materials": [{"material": "Paint"}]}]},
            {"name": "Camera", "components": [{"type": "Camera"}]}]})";
    }
    void TearDown() override {
        // With an error code a failed removal is ignored instead of throwing out of TearDown.
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    // `environment` (an `env` command's arguments) replaces the choice of display; `display`
    // (an Xvfb screen, "1920x1080x24") runs the game on a display of its own, with no window manager.
    int run(const std::string& script, std::string content = {}, const std::string& extra = {},
            std::string environment = {}, const std::string& display = {}) {
        if (content.empty()) content = (dir_ / "content").string();
        std::ofstream(dir_ / "play.rls") << script;
        const char* current = std::getenv("DISPLAY");
        // An empty DISPLAY counts as none, and then SDL's offscreen driver is chosen. Any text
        // from the caller switches this choice off, even one that only unsets variables.
        if (environment.empty()) environment = current && *current ? "" : "SDL_VIDEODRIVER=offscreen";
        // `-a` lets xvfb-run find a free display number. `display` lands inside the quoted server
        // arguments, so it can carry further options: "3840x2160x24 -dpi 192" becomes -s "-screen
        // 0 3840x2160x24 -dpi 192".
        const std::string server = display.empty() ? "" : "xvfb-run -a -s \"-screen 0 " + display + "\" ";
        // The shell splits this line at spaces, which is how `environment` and `extra` can each
        // hold several arguments. The XDG folders point into `dir_`, so a run neither reads nor
        // changes the settings of whoever runs the tests. Errors join normal output in out.txt.
        const std::string command = server + "env " + environment + " XDG_CONFIG_HOME=" + (dir_ / "config").string() +
                                    " XDG_STATE_HOME=" + (dir_ / "state").string() + " " + binary_.string() +
                                    " --content " + content + " --prefs :memory: --script " +
                                    (dir_ / "play.rls").string() + " " + extra + " > " + (dir_ / "out.txt").string() +
                                    " 2>&1";
        const int status = std::system(command.c_str());
        // std::system gives a wait status, not an exit code; -1 stands for a command that did not
        // exit normally.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string output() const {
        // Each run overwrites out.txt, so this is the output of the latest run only.
        std::ifstream in(dir_ / "out.txt");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path binary_;
    std::filesystem::path dir_;
};

TEST_F(WindowedRunTest, WatchedScriptTakesAScreenshotOfTheWindow) {
    const auto shot = dir_ / "shot.png";
    ASSERT_EQ(run("frames 3\nscreenshot " + shot.string() + "\nframes 1\n"), 0) << output();
    std::string error;
    const auto image = ImageData::load(shot, error);
    ASSERT_TRUE(image.has_value()) << error << "\n" << output();
    EXPECT_EQ(image->width(), 1280);
    EXPECT_EQ(image->height(), 720);
    const glm::u8vec4 centre = image->pixel(640, 360);
    // Lighting changes the exact shade of the #d02010 paint, so only a clear lead of red over
    // green is asked for. The sum is computed as int and cannot wrap at 255.
    EXPECT_GT(centre.r, centre.g + 60) << output();
    // The window remembered its size for next time.
    std::string warning;
    EXPECT_EQ(WindowSettings::load(dir_ / "config" / "revline" / "window.json", warning), WindowSettings{});
    // Settings equal to the defaults do not by themselves show that anything was saved, so the
    // file is looked for as well.
    EXPECT_TRUE(std::filesystem::exists(dir_ / "config" / "revline" / "window.json"));
}

TEST_F(WindowedRunTest, ScreenshotToAnUnwritablePlaceIsAScriptError) {
    // /proc takes no new files or folders even from root, so the failure does not depend on who
    // runs the test.
    EXPECT_EQ(run("frames 1\nscreenshot /proc/nowhere/shot.png\n"), 2) << output();
    EXPECT_NE(output().find("/proc/nowhere/shot.png"), std::string::npos) << output();
}

TEST_F(WindowedRunTest, WithoutADisplayWindowedPlaySaysSoAndStops) {
    // These are arguments for `env`. Being non-empty, they also keep run() from falling back to
    // the offscreen driver. The second case relies on no X server answering at :97.
    const std::pair<const char*, const char*> cases[] = {
        {"-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "cannot open display: neither DISPLAY nor"},
        {"-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:97", "cannot open display \":97\""},
    };
    for (const auto& [environment, message] : cases) {
        EXPECT_EQ(run("frames 1\n", {}, {}, environment), 2) << environment << "\n" << output();
        EXPECT_NE(output().find(message), std::string::npos) << environment << "\n" << output();
        EXPECT_EQ(output().find("ok:"), std::string::npos) << "the script ran unseen\n" << output();
    }
}

TEST(WindowFirstSize, AboutTwoThirdsOfTheDisplay) {
    // The sizes keep 16:9 and drop fractions: 2560 wide gives 1706, and 1706 * 9 / 16 gives 959. A
    // very wide display is limited by its height: 1440 gives 960, hence 1706 across. Where two
    // thirds would be less than 1280x720 but that size fits, it is used, as for 1366x740; 1024x600
    // is too small for it and gets 682x383.
    const std::pair<glm::ivec2, glm::ivec2> cases[] = {
        {{3840, 2160}, {2560, 1440}}, {{2560, 1440}, {1706, 959}}, {{1920, 1080}, {1280, 720}},
        {{1920, 1050}, {1280, 720}},  {{1366, 740}, {1280, 720}},  {{1024, 600}, {682, 383}},
        {{5120, 1440}, {1706, 960}},
    };
    for (const auto& [usable, size] : cases) EXPECT_EQ(Window::firstSize(usable), size) << usable.x << "x" << usable.y;
}

class WindowOnItsOwnDisplayTest : public WindowedRunTest {
protected:
    void SetUp() override {
        // Has to come first: it creates the folder in which the scene below replaces the box
        // scene.
        WindowedRunTest::SetUp();
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
        std::ofstream(dir_ / "content" / "scenes" / "Box.json") << R"({"objects": [
            {"name": "Settings", "components": [{"type": "SettingsScreen"}]},
            {"name": "Camera", "components": [{"type": "Camera"}]}]})";
    }
    int play(const std::string& script, const std::string& display) {
        // With the SDL and Wayland variables gone, the program is left with the DISPLAY that
        // xvfb-run sets for it.
        return run(script, {}, {}, "-u SDL_VIDEODRIVER -u WAYLAND_DISPLAY", display);
    }
    WindowSettings remembered() const {
        std::string warning;
        return WindowSettings::load(dir_ / "config" / "revline" / "window.json", warning);
    }
};

TEST_F(WindowOnItsOwnDisplayTest, FirstWindowIsSizedFromTheDisplay) {
    const std::pair<const char*, const char*> cases[] = {
        {"3840x2160x24 -dpi 192", "2560 1440"},
        {"2560x1440x24 -dpi 192", "1706 959"},
    };
    for (const auto& [display, size] : cases) {
        // A remembered size would be used instead of one worked out from the display, so each case
        // starts without settings.
        std::filesystem::remove_all(dir_ / "config");
        EXPECT_EQ(play("frames 1\nexpect-window " + std::string(size) + " windowed\n", display), 0) << display << "\n"
                                                                                                    << output();
    }
}

// With no window manager a fullscreen request cannot be carried out by one: the window itself
// covers the display, what is drawn is the window's real size, and what is remembered is true.
TEST_F(WindowOnItsOwnDisplayTest, FullscreenFollowsWhatTheWindowReallyDid) {
    const auto shot = dir_ / "full.png";
    const std::string fullscreen = "call Settings SettingsScreen.SetFullscreen true\nframes 3\n";
    const std::string windowed = "call Settings SettingsScreen.SetFullscreen false\nframes 3\n";
    // The first window on this display is 1280x720, two thirds of 1920x1080. The script goes
    // fullscreen, back, and fullscreen again, so that the program ends in that state.
    ASSERT_EQ(play("frames 2\nexpect-window 1280 720 windowed\n" + fullscreen +
                       "expect-window 1920 1080 fullscreen\nscreenshot " + shot.string() + "\n" + windowed +
                       "expect-window 1280 720 windowed\n" + fullscreen,
                   "1920x1080x24"),
              0)
        << output();
    std::string error;
    const auto image = ImageData::load(shot, error);
    ASSERT_TRUE(image.has_value()) << error;
    EXPECT_EQ(glm::ivec2(image->width(), image->height()), glm::ivec2(1920, 1080));
    // The size kept is that of the window to go back to, not the 1920x1080 it covered at the end.
    EXPECT_EQ(remembered(), (WindowSettings{1280, 720, true}));
    // The next start opens as it was left, and the way back gives the window's size again.
    ASSERT_EQ(play("frames 2\nexpect-window 1920 1080 fullscreen\n" + windowed + "expect-window 1280 720 windowed\n",
                   "1920x1080x24"),
              0)
        << output();
    EXPECT_EQ(remembered(), (WindowSettings{1280, 720, false}));
}

// The settings' window size is the window's: applied at once, kept while fullscreen for the way
// back, and the size the next start opens at.
TEST_F(WindowOnItsOwnDisplayTest, WindowSizeChoiceIsAppliedAtOnceAndRemembered) {
    // Each call moves one step on: 1280x720, 1600x900, 1920x1080, then round to 960x540 in the
    // second run. The step to 1920x1080 is made while fullscreen, where it cannot be seen; only
    // the return to a window shows that it was kept.
    const std::string next = "call Settings SettingsScreen.NextWindowSize\nframes 3\n";
    ASSERT_EQ(play("frames 2\nexpect-window 1280 720 windowed\n" + next + "expect-window 1600 900 windowed\n" +
                       "call Settings SettingsScreen.SetFullscreen true\nframes 3\n" + next +
                       "expect-window 1920 1080 fullscreen\ncall Settings SettingsScreen.SetFullscreen false\n"
                       "frames 3\nexpect-window 1920 1080 windowed\n",
                   "1920x1080x24"),
              0)
        << output();
    EXPECT_EQ(remembered(), (WindowSettings{1920, 1080, false}));
    ASSERT_EQ(play("frames 2\nexpect-window 1920 1080 windowed\n" + next + "expect-window 960 540 windowed\n",
                   "1920x1080x24"),
              0)
        << output();
    EXPECT_EQ(remembered(), (WindowSettings{960, 540, false}));
}

TEST_F(WindowedRunTest, PlayKeepsItsLogInTheStateFolderAndOnlyWarningsOnTheTerminal) {
    // G supplies an info line and A, asked for a clip it does not have, a warning. The terminal
    // must show only the warning, the log file both.
    std::ofstream(dir_ / "content" / "scenes" / "Box.json") << R"({"objects": [
        {"name": "G", "components": [{"type": "GameManager"}]},
        {"name": "A", "components": [{"type": "Animation"}]},
        {"name": "Camera", "components": [{"type": "Camera"}]}]})";
    // An unknown clip is only a warning, so the script still ends with status 0.
    ASSERT_EQ(run("frames 1\ncall A Animation.Play nope\nframes 1\n"), 0) << output();
    EXPECT_NE(output().find("warning: animation clip \"nope\" not found"), std::string::npos) << output();
    EXPECT_EQ(output().find("info:"), std::string::npos) << output();
    std::ifstream in(dir_ / "state" / "revline" / "revline.log");
    const std::string log{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(log.find("info: GameManager Start"), std::string::npos) << log;
    EXPECT_NE(log.find("warning: animation clip \"nope\" not found"), std::string::npos) << log;
}

TEST_F(WindowedRunTest, ParticleSystemsShowAsGlowingDots) {
    std::ofstream(dir_ / "content" / "scenes" / "Box.json") << R"({
      "objects": [
        {"name": "Flame", "transform": {"position": [0, -0.5, 5]},
         "components": [{"type": "ParticleSystem", "loop": true, "duration": 1, "startLifetime": 1.5,
                         "emissionRate": 150, "color": "#FFB030", "startSize": 0.5, "startSpeed": 1.5}]},
        {"name": "Camera", "components": [{"type": "Camera", "background": "#000000"}]}]})";
    // Saved outside `dir_`, so the picture is still there to look at after TearDown.
    const auto shot = std::filesystem::path(REVLINE_BINARY_DIR) / "render-test-output" / "game-particles.png";
    ASSERT_EQ(run("frames 40\nscreenshot " + shot.string() + "\n"), 0) << output();
    std::string error;
    const auto image = ImageData::load(shot, error);
    ASSERT_TRUE(image.has_value()) << error;
    int orange = 0;
    for (int y = 0; y < 720; y += 2)
        for (int x = 400; x < 880; x += 2) {
            const glm::u8vec4 p = image->pixel(x, y);
            // The particle colour #FFB030 has red 207 above blue. Asking for 80 also counts partly
            // faded dots, while the black background never counts.
            orange += p.r > 150 && p.r > p.b + 80;
        }
    EXPECT_GT(orange, 200);
}

TEST_F(WindowedRunTest, GameScenesDrawThroughTheirCameras) {
    const std::string content = std::string(REVLINE_SOURCE_DIR) + "/content";
    for (const std::string scene : {"Garage", "City"}) {
        const auto shot = std::filesystem::path(REVLINE_BINARY_DIR) / "render-test-output" / ("game-" + scene + ".png");
        ASSERT_EQ(run("frames 30\nscreenshot " + shot.string() + "\n", content, "--scene " + scene), 0) << output();
        std::string error;
        const auto image = ImageData::load(shot, error);
        ASSERT_TRUE(image.has_value()) << error;
        // Every eighth pixel both ways gives 14400 samples at 1280x720. A picture of nothing but
        // the clear colour would leave a single entry in the set.
        std::set<std::uint32_t> colours;
        for (int y = 0; y < image->height(); y += 8)
            for (int x = 0; x < image->width(); x += 8) {
                const glm::u8vec4 p = image->pixel(x, y);
                colours.insert(p.r | (p.g << 8) | (p.b << 16));
            }
        EXPECT_GT(colours.size(), 50u) << scene << " looks flat";
    }
}

}  // namespace
}  // namespace revline::render
