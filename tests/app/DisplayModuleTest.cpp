// The game program loads the window, drawing and sound libraries only for a run that needs them.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/hardening/HardeningSupport.h"

namespace revline {
namespace {

using hardening::ChildOptions;
using hardening::ChildResult;
using hardening::runRevline;
using hardening::ScratchDir;

const std::string kFixture = REVLINE_SOURCE_DIR "/tests/fixtures/runner";

// The dynamic loader names every library it loads.
ChildResult runNamingLibraries(const ScratchDir& dir, std::vector<std::string> args) {
    ChildOptions o;
    // LD_DEBUG=files makes the loader report the files it handles, and the checks search the run's
    // output for them. The other two pick SDL's offscreen video driver and OpenAL Soft's null
    // output, so no display or sound device is needed.
    o.env = {{"LD_DEBUG", "files"}, {"SDL_VIDEODRIVER", "offscreen"}, {"ALSOFT_DRIVERS", "null"}};
    return runRevline(args, dir.path().string(), o);
}

TEST(DisplayModule, AHeadlessRunLoadsNoWindowDrawingOrSoundLibrary) {
    ScratchDir dir;
    const std::string script = dir.write("play.rls", "frames 30\nexpect-scene Start\n");
    const ChildResult r =
        runNamingLibraries(dir, {"--headless", "--content", kFixture, "--prefs", ":memory:", "--script", script});
    // Stops here on failure: a run that ended early would lack the library names for the wrong
    // reason.
    ASSERT_EQ(r.exitCode, 0) << r.out;
    for (const char* library : {"revline-display.so", "libSDL2", "libepoxy", "libopenal", "libGL"})
        EXPECT_EQ(r.out.find(library), std::string::npos) << library << " was loaded";
}

TEST(DisplayModule, DrawingOffscreenLoadsItAndSavesTheFrame) {
    ScratchDir dir;
    const std::string shot = dir.file("frame.png");
    const std::string script = dir.write("shot.rls", "frames 2\nscreenshot \"" + shot + "\"\n");
    const ChildResult r = runNamingLibraries(
        dir, {"--headless", "--render", "--content", kFixture, "--prefs", ":memory:", "--script", script});
    ASSERT_EQ(r.exitCode, 0) << r.out;
    // Also backs up the headless test: the name does appear in this output when the module is
    // loaded, so its absence there means something.
    EXPECT_NE(r.out.find("revline-display.so"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(shot));
}

}  // namespace
}  // namespace revline
