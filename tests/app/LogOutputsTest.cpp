// Where a run's log goes: the rotating file of windowed play, the terminal's filter, --log.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/LogSetup.h"
#include "app/Version.h"
#include "tests/ScopedEnv.h"
#include "tests/app/hardening/HardeningSupport.h"

namespace revline {
namespace {

namespace fs = std::filesystem;
using hardening::ChildResult;
using hardening::readFile;
using hardening::runRevline;
using hardening::ScratchDir;
using test::ScopedEnv;

// Steps on by one character, so overlapping matches count too: "aaa" holds "aa" twice.
int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// One windowed run's worth of logging, as far as the log file sees it.
void playOneRun(const std::string& line) {
    // Default options stand for windowed play, where the log goes to the state folder.
    AppOptions options;
    LogOutputs outputs;
    std::string error, warning;
    // A failed assertion leaves only this function; the calling test goes on.
    ASSERT_TRUE(outputs.open(options, error, warning)) << error;
    EXPECT_EQ(warning, "");
    // Declared after `outputs`, so the log is destroyed before the outputs attached to it.
    Log log;
    outputs.attach(log);
    log.info(line);
}

TEST(LogFile, StateFolderKeepsTheLastThreeRuns) {
    ScratchDir dir;
    ScopedEnv state("XDG_STATE_HOME", dir.file("state"));
    // Four runs are one more than is kept. Run 4 ends in revline.log, run 3 in .1 and run 2 in .2,
    // while run 1 is gone and no .3 appears.
    for (int run = 1; run <= 4; ++run) playOneRun("run " + std::to_string(run));
    const fs::path log = dir.path() / "state" / "revline" / "revline.log";
    EXPECT_EQ(defaultLogFile(), log);
    const std::string newest = readFile(log);
    // A find result of 0 means the file begins with the version header.
    EXPECT_EQ(newest.rfind(std::string("# revline ") + revlineVersion() + ", ", 0), 0u) << newest;
    EXPECT_NE(newest.find("info: run 4\n"), std::string::npos) << newest;
    // Exactly one run in the newest file shows that a new run starts a new file instead of
    // appending.
    EXPECT_EQ(count(newest, "info: run"), 1) << newest;
    EXPECT_NE(readFile(log.string() + ".1").find("info: run 3\n"), std::string::npos);
    EXPECT_NE(readFile(log.string() + ".2").find("info: run 2\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(log.string() + ".3"));
}

TEST(LogFile, HomeFolderWithoutAnAbsoluteStateHome) {
    ScopedEnv home("HOME", "/home/player");
    // An empty and a relative XDG_STATE_HOME are both passed over in favour of .local/state under
    // HOME.
    for (const char* state : {"", "relative/state"}) {
        ScopedEnv xdg("XDG_STATE_HOME", state);
        EXPECT_EQ(defaultLogFile(), "/home/player/.local/state/revline/revline.log") << state;
    }
}

TEST(LogFile, UnwritableStateFolderLetsThePlayGoOnWithAWarning) {
    // Folders cannot be created under /proc even by root, so this fails whoever runs the tests.
    ScopedEnv state("XDG_STATE_HOME", "/proc/no-state");
    LogOutputs outputs;
    std::string error, warning;
    // The player did not ask for this file, so failing to write it gives a warning and open still
    // succeeds. A file named with --log is refused with status 2 in the test below.
    EXPECT_TRUE(outputs.open(AppOptions{}, error, warning)) << error;
    EXPECT_NE(warning.find("/proc/no-state/revline"), std::string::npos) << warning;
    Log log;
    outputs.attach(log);
    // Logging must still work with no file behind it.
    log.info("still playing");
}

// A log file that takes no more lines (a full disk: /dev/full fails every write) is said once on
// the terminal; the run goes on. A FIFO nobody reads is refused at once instead of waited on.
TEST(LogFile, AFullDiskIsSaidOnceAndAFifoWithoutAReaderRefused) {
    ScratchDir dir;
    const std::string script = dir.write("talk.rls", "frames 30\n");
    const ChildResult full =
        runRevline({"--headless", "--prefs", ":memory:", "--content", REVLINE_SOURCE_DIR "/content", "--script", script,
                    "--log", "/dev/full", "--verbose"},
                   dir.path().string());
    EXPECT_EQ(full.exitCode, 0) << full.out;
    // Counting exactly one message catches both silence and a repeat for each failed line.
    EXPECT_EQ(count(full.out, "revline: cannot write log file /dev/full (No space left on device)"), 1) << full.out;
    const std::string fifo = dir.file("log.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    hardening::ChildOptions limited;
    // Opening a FIFO for writing normally blocks until a reader comes. The limit turns such a wait
    // into a failed test instead of a stuck one.
    limited.timeLimit = std::chrono::seconds(60);
    const ChildResult waiting =
        runRevline({"--headless", "--prefs", ":memory:", "--content", REVLINE_SOURCE_DIR "/tests/fixtures/runner",
                    "--script", script, "--log", fifo},
                   dir.path().string(), limited);
    EXPECT_FALSE(waiting.timedOut);
    EXPECT_EQ(waiting.exitCode, 2) << waiting.out;
    EXPECT_NE(waiting.out.find("cannot write log file " + fifo), std::string::npos) << waiting.out;
}

TEST(LogTerminal, WarningsOnlyUnlessVerboseAndLogOptionTakesEveryLine) {
    ScratchDir dir;
    const std::string content = dir.path().string() + "/content";
    fs::create_directories(content + "/scenes");
    std::ofstream(content + "/scenes.json") << R"({"scenes": ["Start"]})";
    // The two objects give one line of each level: GameManager logs an info line when it starts,
    // and the Animation warns when asked to play a clip it does not have.
    std::ofstream(content + "/scenes/Start.json") << R"({"objects": [
        {"name": "G", "components": [{"type": "GameManager"}]},
        {"name": "A", "components": [{"type": "Animation"}]}]})";
    const std::string script = dir.write("warn.rls", "frames 1\ncall A Animation.Play nope\nframes 1\n");
    const std::string info = "info: GameManager Start";
    const std::string warning = "warning: animation clip \"nope\" not found on \"A\"";
    const std::string file = dir.file("run.log");
    struct Case {
        const char* what;
        std::vector<std::string> args;
        bool infoShown;
    };
    // The warning is expected on the terminal in every row, so `infoShown` only tells whether info
    // lines show as well. `--log FILE` leaves the terminal's filter as it was, while `--log -`
    // sends every line there.
    const Case cases[] = {
        {"plain run", {}, false},
        {"--verbose", {"--verbose"}, true},
        {"--log FILE", {"--log", file}, false},
        {"--log -", {"--log", "-"}, true},
        {"--log - --verbose", {"--log", "-", "--verbose"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args{"--headless", "--prefs", ":memory:", "--content", content, "--script", script};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ChildResult r = runRevline(args, dir.path().string());
        EXPECT_EQ(r.exitCode, 0) << r.out;
        // Exactly once, so `--log -` together with --verbose must not print a line twice.
        EXPECT_EQ(count(r.out, warning), 1) << r.out;
        EXPECT_EQ(count(r.out, info), c.infoShown ? 1 : 0) << r.out;
        EXPECT_FALSE(fs::exists(dir.path() / "state")) << "headless runs leave the player's log alone";
    }
    // Only the `--log FILE` case writes this file. It must hold the info line that the same run
    // kept off the terminal.
    const std::string logged = readFile(file);
    EXPECT_NE(logged.find(info), std::string::npos) << logged;
    EXPECT_NE(logged.find(warning), std::string::npos) << logged;
}

}  // namespace
}  // namespace revline
