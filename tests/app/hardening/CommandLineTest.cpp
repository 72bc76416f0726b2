// Bad command lines the runner tests do not cover: each is refused with exit status 2 and a
// message naming what is wrong, before any play starts. (A progress file that cannot be created is
// not a command-line error: the game plays on in memory; see StorageFaultTest.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/hardening/HardeningSupport.h"

namespace revline {
namespace {

using hardening::ChildResult;
using hardening::runRevline;
using hardening::ScratchDir;

const std::string kFixture = REVLINE_SOURCE_DIR "/tests/fixtures/runner";

TEST(CommandLine, BadInputIsRefusedWithStatusTwo) {
    ScratchDir dir;
    const std::string script = dir.write("ok.rls", "frames 1\nexpect-scene Start\n");
    const std::string empty = (dir.path() / "empty").string();
    std::filesystem::create_directories(empty);
    const std::vector<std::string> headless{"--headless", "--prefs", ":memory:"};
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string mustContain;
    };
    const Case cases[] = {
        {"content folder missing", {"--content", dir.file("nowhere"), "--script", script}, dir.file("nowhere")},
        {"content folder without a catalogue", {"--content", empty, "--script", script}, empty + "/scenes.json"},
        {"start scene not in the catalogue", {"--content", kFixture, "--scene", "Nowhere", "--script", script},
         "\"Nowhere\" is not in the catalogue"},
        {"start scene with bad data", {"--content", kFixture, "--scene", "Broken", "--script", script}, "Broken.json"},
        {"script is a folder", {"--content", kFixture, "--script", dir.path().string()}, dir.path().string()},
        {"script option without a file", {"--content", kFixture, "--script"}, "--script"},
        {"log in a folder that does not exist", {"--content", kFixture, "--script", script, "--log", dir.file("no/log.txt")},
         dir.file("no/log.txt")},
        {"frame step zero", {"--content", kFixture, "--script", script, "--frame-dt", "0"}, "--frame-dt"},
        {"frame step negative", {"--content", kFixture, "--script", script, "--frame-dt", "-0.5"}, "--frame-dt"},
        {"frame step too long", {"--content", kFixture, "--script", script, "--frame-dt", "5"}, "--frame-dt"},
        {"frame step not a number", {"--content", kFixture, "--script", script, "--frame-dt", "nan"}, "--frame-dt"},
        {"frame step with junk", {"--content", kFixture, "--script", script, "--frame-dt", "0.02s"}, "--frame-dt"},
        {"stray argument", {"--content", kFixture, "--script", script, "garage"}, "garage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = headless;
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ChildResult r = runRevline(args, dir.path().string());
        EXPECT_EQ(r.exitCode, 2) << r.out;
        EXPECT_NE(r.out.find(c.mustContain), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("ok:"), std::string::npos) << "played anyway: " << r.out;
    }
    // The same command line with good values plays, so the refusals above are about the bad value.
    const ChildResult good = runRevline({"--headless", "--prefs", ":memory:", "--content", kFixture, "--script", script,
                                         "--frame-dt", "0.02"},
                                        dir.path().string());
    EXPECT_EQ(good.exitCode, 0) << good.out;
    EXPECT_NE(good.out.find("ok: 1 expectations"), std::string::npos) << good.out;
}

}  // namespace
}  // namespace revline
