/*
 * Runs the built program as a child process and judges it from outside, by its exit status and
 * what it prints. A table of small scripts covers expectations that hold, expectations that fail
 * and input that cannot be run, and a separate test covers restarting with saved preferences. Both
 * go through one helper that writes the script to a temporary folder, runs the program through the
 * shell and gathers its output.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// `status` is the exit status, or -1 if the program could not be started or did not exit normally,
// for example when a signal ended it.
struct RunResult {
    int status;
    std::string out;
};

// `args` goes to the shell as it is, so it is split at spaces and any quoting is up to the caller.
// An empty script means that no --script option is passed.
RunResult runRevline(const std::string& args, const std::string& script = "") {
    // Every call in this process uses the same folder and removes it at the end, so calls must
    // follow one another and not overlap.
    const auto dir = std::filesystem::temp_directory_path() / ("revline-runner-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto scriptPath = dir / "s.rls";
    std::ofstream(scriptPath) << script;
    std::string cmd = std::string(REVLINE_BINARY_DIR) + "/revline " + args;
    if (!script.empty()) cmd += " --script " + scriptPath.string();
    // Errors are merged into the output, because popen reads only standard output and the messages
    // checked may go to either.
    cmd += " 2>&1";
    RunResult r{-1, ""};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
    // pclose waits for the program to end, so its script is removed only after that.
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    std::filesystem::remove_all(dir);
    return r;
}

// The constants below are built from this one, so it must stay above them: globals in one file are
// initialized in order.
const std::string kFixture = "--headless --prefs :memory:";
const std::string kHeadless = kFixture + " --content " REVLINE_SOURCE_DIR "/tests/fixtures/runner";
const std::string kGame = kFixture + " --content " REVLINE_SOURCE_DIR "/content";
const std::string kErrors = kFixture + " --content " REVLINE_SOURCE_DIR "/tests/fixtures/errors";

// One run and what it must give. An empty `mustContain` is found in any output, so such a row
// checks the status alone.
struct Case {
    const char* what;
    std::string args;
    std::string script;
    int status;
    std::string mustContain;
};

// Status 0 means every expectation held, 1 that one failed, and 2 that the command line, script or
// scene data could not be used. Messages name the script line, counted from 1.
TEST(RunnerTest, ExitStatusAndMessages) {
    // Rows that differ in one number mark a limit. A font size of 20 passes against 18 within 2.5
    // but fails within 1, and a turn of 90 against 80 is 10 degrees off where 5 are allowed.
    // `keep-still A 0.5` at x = 1 allows 0.5 to 1.5, so 1.4 passes and 2 fails. That failure is
    // reported for the command running when the object is found outside, the `frames` after the
    // move. 4294967297 is one more than 2 to the power of 32 and would become 1 if it were cut to
    // 32 bits.
    const Case cases[] = {
        {"all hold", kHeadless, "prefs set-int Coins 3\nexpect-int Coins 3\nexpect-scene Start\n", 0,
         "ok: 2 expectations"},
        {"failed expectation", kHeadless, "frames 1\nexpect-int Coins 3\n", 1,
         "FAIL line 2: expected int Coins = 3, found no value"},
        {"first failure stops", kHeadless, "expect-scene Nowhere\nexpect-int X 1\n", 1, "FAIL line 1:"},
        {"unknown command", kHeadless, "frames 1\nfly away\n", 2, "s.rls:2: unknown command \"fly\""},
        {"wrong argument count", kHeadless, "frames\n", 2, "s.rls:1: frames takes 1 argument(s), got 0"},
        {"bad number", kHeadless, "frames many\n", 2, "s.rls:1: not a frame count"},
        {"unterminated quote", kHeadless, "expect-text A \"oops\n", 2, "s.rls:1: unterminated"},
        {"bad scene data", kHeadless, "load Broken\n", 2, "Broken.json"},
        {"scene not in catalogue", kHeadless, "load Nowhere\n", 2, "not in the catalogue"},
        {"unknown key name", kHeadless, "press hyperdrive\n", 2, "unknown key name"},
        {"click on missing object", kHeadless, "click Nothing\n", 2, "no object at \"Nothing\""},
        {"expect-log order", kHeadless, "expect-log \"never said\"\n", 1, "expected log line info: never said"},
        {"unknown flag", "--headless --warp", "", 2, "--warp"},
        {"missing script file", "--headless --script /nonexistent/x.rls", "", 2, "not found"},
        {"bad frame step", "--headless --frame-dt fast", "", 2, "frame-dt"},
        // Operation arguments and fields set from a script are read as scene data reads them.
        {"int argument out of range", kGame, "call UISounds MenuSound.MakeSound 4294967297\n", 2,
         "s.rls:1: argument: integer out of range: 4294967297"},
        {"fraction for an int argument", kGame, "frames 1\ncall UISounds MenuSound.MakeSound 1.5\n", 2,
         "s.rls:2: argument: expected an integer, got 1.5"},
        {"enum field by number", kErrors, "load Lit\nset Sun Light.lightType 7\n", 2,
         "s.rls:2: Light.lightType: expected a name (one of: directional"},
        {"unknown enum name", kErrors, "load Lit\nset Sun Light.lightType laser\n", 2,
         "s.rls:2: Light.lightType: unknown value \"laser\""},
        {"place and rotation", kHeadless, "place A 1 2 3 0 90 0\nexpect-rotation A 0 90 0\nexpect-position A 1 2 3\n",
         0, "ok: 2 expectations"},
        {"rotation off", kHeadless, "place A 0 0 0 0 90 0\nexpect-rotation A 0 80 0 5\n", 1,
         "FAIL line 2: expected A turned (0.0, 80.0, 0.0), found (0.0, 90.0, 0.0) (10.0 degrees off)"},
        {"keep-inside fails at the command running when it left", kHeadless,
         "keep-inside A -1 -1 -1 1 1 1\nframes 2\nmove A 5 0 0\nframes 3\nexpect-int X 1\n", 1,
         "FAIL line 4: expected A inside (-1.0, -1.0, -1.0) to (1.0, 1.0, 1.0), found it at (5.0, 0.0, 0.0)"},
        {"keep-inside off", kHeadless, "keep-inside A -1 -1 -1 1 1 1\nkeep-inside A off\nmove A 5 0 0\nframes 1\n", 0,
         "ok: 1 expectations"},
        {"keep-inside usage", kHeadless, "keep-inside A 1 2\n", 2, "keep-inside PATH X0 Y0 Z0 X1 Y1 Z1"},
        {"keep-still fails once it moved further", kHeadless,
         "move A 1 0 0\nkeep-still A 0.5\nmove A 1.4 0 0\nframes 1\nmove A 2 0 0\nframes 1\n", 1,
         "FAIL line 6: expected A inside (0.5, -0.5, -0.5) to (1.5, 0.5, 0.5), found it at (2.0, 0.0, 0.0)"},
        {"keep-still off", kHeadless, "keep-still A\nkeep-still A off\nmove A 5 0 0\nframes 1\n", 0,
         "ok: 1 expectations"},
        {"place-on-circuit without a circuit", kHeadless, "place-on-circuit A 0.5\n", 2,
         "s.rls:1: this scene has no circuit"},
        {"field within a tolerance", kHeadless, "set A Text.fontSize 20\nexpect-field A Text.fontSize 18 2.5\n", 0,
         "ok: 1 expectations"},
        {"field outside the tolerance", kHeadless, "set A Text.fontSize 20\nexpect-field A Text.fontSize 18 1\n", 1,
         "FAIL line 2: expected A Text.fontSize = 18 (within 1), found 20"},
        {"tolerance on a text field", kHeadless, "expect-field A Text.text hi 1\n", 2,
         "a tolerance needs a number field and value"},
        {"players and gamepads", kHeadless, "players 2 pad2 right\npad 2 hold a\npad plug\nframes 1\n", 0, ""},
        {"three players", kHeadless, "players 3\n", 2, "s.rls:1: players 1|2 [DEVICE...]"},
        {"a device for each player", kHeadless, "players 2 left\n", 2, "s.rls:1: players 2 takes 2 devices or none"},
        {"unknown device", kHeadless, "players 2 left pad9\n", 2, "unknown device \"pad9\""},
        {"gamepad out of range", kHeadless, "pad 5 press a\n", 2, "s.rls:1: no gamepad 5 (1-4)"},
        {"gamepad number alone", kHeadless, "pad 2\n", 2, "s.rls:1: pad [N] press|hold|release BUTTON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult r = runRevline(c.args, c.script);
        // The output is printed with a mismatch, since the status alone does not say what went
        // wrong.
        EXPECT_EQ(r.status, c.status) << r.out;
        EXPECT_NE(r.out.find(c.mustContain), std::string::npos) << r.out;
    }
}

// On a file and on an in-memory store alike.
TEST(RunnerTest, RestartKeepsTheStoreAndStartsOver) {
    // Lies outside the folder used by runRevline, which is deleted after each run.
    const auto db = std::filesystem::temp_directory_path() / ("revline-restart-" + std::to_string(::getpid()) + ".db");
    // Loading Other first makes the scene check meaningful, since a restart that did nothing would
    // leave the run there. The second restart shows that the value survives more than one.
    const std::string script =
        "prefs set-string Car \"Blue One\"\nload Other\nrestart\nexpect-scene Start\n"
        "expect-string Car \"Blue One\"\nrestart\nexpect-string Car \"Blue One\"\n";
    // An in-memory store has no file to read back, so its value survives only if the restart keeps
    // the open store.
    for (const std::string& store : {db.string(), std::string(":memory:")}) {
        SCOPED_TRACE(store);
        const RunResult r =
            runRevline("--headless --content " REVLINE_SOURCE_DIR "/tests/fixtures/runner --prefs " + store, script);
        EXPECT_EQ(r.status, 0) << r.out;
    }
    std::filesystem::remove(db);
    // SQLite may leave these two files beside a database in write-ahead mode. Removing a file that
    // does not exist is not an error.
    std::filesystem::remove(db.string() + "-wal");
    std::filesystem::remove(db.string() + "-shm");
}

}  // namespace
