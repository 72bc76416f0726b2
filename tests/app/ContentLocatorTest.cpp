// Where the game finds its content: --content, $REVLINE_CONTENT, the install prefix, the source tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/ContentLocator.h"
#include "tests/app/hardening/HardeningSupport.h"

namespace revline {
namespace {

namespace fs = std::filesystem;
using hardening::ScratchDir;

// Writes the least content the tests need: a catalogue with one scene, Start, holding one object,
// Here. Each stream is a temporary, so its file is closed and complete at the end of its
// statement.
void makeContent(const fs::path& dir) {
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes.json") << R"({"scenes": ["Start"]})";
    std::ofstream(dir / "scenes" / "Start.json") << R"({"objects": [{"name": "Here"}]})";
}

TEST(ContentLocator, TriesOptionEnvironmentInstallPrefixThenSourceTree) {
    ScratchDir dir;
    const fs::path root = dir.path();
    const fs::path prefix = root / "usr";
    const fs::path build = root / "src" / "build";
    const fs::path source = root / "src" / "content";
    // Only the prefix and the source tree get real content. "mine" stays an empty folder,
    // "nowhere" is never made, and "elsewhere" has a bin folder without a share folder beside it.
    makeContent(prefix / "share" / "revline");
    makeContent(source);
    fs::create_directories(prefix / "bin");
    fs::create_directories(build);
    fs::create_directories(root / "elsewhere" / "bin");
    fs::create_directories(root / "mine");
    const std::string installed = (prefix / "share" / "revline").string();

    // An expected failure has an empty `dir` and names in `errorPart` what the message must
    // contain.
    struct Case {
        const char* what;
        std::string option, environment;
        fs::path executable;
        std::string dir, errorPart;
    };
    // The rows go down the order of precedence. The first sets both option and environment to show
    // that the option wins, and the later ones clear the higher sources one by one. A
    // REVLINE_CONTENT that names no folder is an error and does not fall through to the prefix,
    // although content is there.
    const Case cases[] = {
        {"--content first", "/opt/x", (root / "mine").string(), prefix / "bin" / "revline", "/opt/x", ""},
        {"then REVLINE_CONTENT", "", (root / "mine").string(), prefix / "bin" / "revline", (root / "mine").string(),
         ""},
        {"REVLINE_CONTENT that is no folder", "", (root / "nowhere").string(), prefix / "bin" / "revline", "",
         "REVLINE_CONTENT names " + (root / "nowhere").string()},
        {"then the prefix the program is in", "", "", prefix / "bin" / "revline", installed, ""},
        {"then the source tree, from its build folder", "", "", build / "revline", source.string(), ""},
        {"a program elsewhere does not read the source tree", "", "", root / "elsewhere" / "bin" / "revline", "",
         (root / "elsewhere" / "share" / "revline" / "scenes.json").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The build and source folders are the same in every case, so only the program's own place
        // decides whether the source tree is used.
        const ContentLocation found = locateContent({c.option, c.environment, c.executable, build, source});
        EXPECT_EQ(found.dir, c.dir);
        if (c.errorPart.empty()) {
            EXPECT_EQ(found.error, "");
        } else {
            EXPECT_NE(found.error.find(c.errorPart), std::string::npos) << found.error;
        }
    }
}

// The real program, moved out of its build folder into a prefix of its own (as an extracted
// package is), plays the content in that prefix with no --content.
TEST(ContentLocator, MovedProgramPlaysItsPrefixContent) {
    ScratchDir dir;
    const fs::path prefix = dir.path() / "opt";
    fs::create_directories(prefix / "bin");
    fs::copy_file(hardening::revlineBinary(), prefix / "bin" / "revline");
    makeContent(prefix / "share" / "revline");
    // Here exists only in the content made above, so the expectation fails if the program plays
    // other content.
    const std::string script = dir.write("here.rls", "frames 1\nexpect-exists Here\n");
    hardening::ChildOptions options;
    options.binary = (prefix / "bin" / "revline").string();
    // Set to empty so that a value in the tester's own environment cannot win over the prefix.
    options.env = {{"REVLINE_CONTENT", ""}};
    const auto r =
        hardening::runRevline({"--headless", "--prefs", ":memory:", "--script", script}, dir.path().string(), options);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    const auto moved = hardening::runRevline({"--check-content"}, dir.path().string(), options);
    EXPECT_EQ(moved.exitCode, 0) << moved.out;
    // The check names the folder it read, which shows directly that the prefix was chosen.
    EXPECT_NE(moved.out.find("in " + (prefix / "share" / "revline").string()), std::string::npos) << moved.out;
}

}  // namespace
}  // namespace revline
