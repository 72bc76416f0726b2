// One running copy per progress store: a second copy on the same store stops at once with status 1
// and a message naming the store, and the lock goes with the first copy however it ends.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/PrefsStore.h"
#include "tests/app/hardening/HardeningSupport.h"

namespace revline {
namespace {

using hardening::ChildOptions;
using hardening::ChildResult;
using hardening::finish;
using hardening::RunningRevline;
using hardening::runRevline;
using hardening::ScratchDir;
using hardening::startRevline;

const std::string kFixture = REVLINE_SOURCE_DIR "/tests/fixtures/runner";

// Probes the lock from outside: taking it succeeds when nobody holds it, and closing the
// descriptor gives it straight back. A file that cannot be opened counts as not locked, which
// covers the time before the first copy has created it.
bool lockedByAnother(const std::string& lockFile) {
    const int fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // LOCK_NB keeps the probe from waiting, and only EWOULDBLOCK means that someone else holds the
    // lock; other errors read as not busy. The answer is worked out before close, which may change
    // errno.
    const bool busy = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return busy;
}

// A first copy that holds the store while it waits for its script on standard input.
RunningRevline startHolder(const ScratchDir& dir, const std::vector<std::string>& prefs, const std::string& lockFile) {
    std::vector<std::string> args{"--headless", "--content", kFixture, "--script", "-"};
    args.insert(args.end(), prefs.begin(), prefs.end());
    RunningRevline first = startRevline(args, dir.path().string());
    // Polls up to 2000 times with 5 ms between tries, so a copy that never locks is given up after
    // about ten seconds.
    for (int i = 0; i < 2000 && !lockedByAnother(lockFile); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Probes once more to tell a lock that was taken from a loop that ran out. It is EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(lockedByAnother(lockFile)) << "the first copy never took " << lockFile;
    return first;
}

// A short write counts as a failure. The ASSERT leaves only this function, so the calling test
// runs on after it.
void play(RunningRevline& child, const std::string& script) {
    ASSERT_EQ(::write(child.input, script.data(), script.size()), static_cast<ssize_t>(script.size()));
}

TEST(SingleCopy, SecondCopyOnTheSameStoreStopsWithStatusOne) {
    ScratchDir dir;
    const std::string path = dir.file("progress.db");
    struct Second {
        const char* what;
        std::vector<std::string> args;
        ChildOptions options;
    };
    ChildOptions noDisplay;  // the windowed game's dialog box cannot open here: the message still shows
    noDisplay.env = {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", "dummy"}};
    const Second seconds[] = {
        {"headless", {"--headless", "--content", kFixture, "--prefs", path}, {}},
        {"windowed", {"--content", kFixture, "--prefs", path}, noDisplay},
    };
    RunningRevline first = startHolder(dir, {"--prefs", path}, path + ".lock");
    for (const Second& s : seconds) {
        SCOPED_TRACE(s.what);
        // The time limit tells a copy that is refused at once from one that waits for the lock and
        // fails later. It includes the start of the process, hence the generous 20 seconds.
        const auto started = std::chrono::steady_clock::now();
        const ChildResult r = runRevline(s.args, dir.path().string(), s.options);
        EXPECT_EQ(r.exitCode, 1) << r.out;
        EXPECT_NE(r.out.find("another copy of the game is already using the progress store " + path), std::string::npos)
            << r.out;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20)) << "waited for the lock";
    }
    // The first copy gets its script only now, so its clean exit and the stored value show that
    // the refused copies did not disturb it.
    play(first, "prefs set-int First 1\n");
    const ChildResult r = finish(first);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    // Read after the first copy has ended, so the value comes from the file and not from a running
    // game.
    EXPECT_EQ(PrefsStore::open(path)->getInt("First"), 1);
    // Once the first copy has gone, the store is free again.
    EXPECT_EQ(runRevline({"--headless", "--content", kFixture, "--prefs", path}, dir.path().string()).exitCode, 0);
}

TEST(SingleCopy, TheDefaultStoreIsLockedAndMemoryStoresNever) {
    ScratchDir dir;
    const std::string path = dir.file("data/revline/progress.db");
    RunningRevline first = startHolder(dir, {}, path + ".lock");
    const ChildResult second = runRevline({"--headless", "--content", kFixture}, dir.path().string());
    EXPECT_EQ(second.exitCode, 1) << second.out;
    EXPECT_NE(second.out.find(path), std::string::npos) << second.out;
    // Runs while the first copy still holds the default store, so status 0 shows that a memory
    // store does not meet that lock.
    const ChildResult memory =
        runRevline({"--headless", "--content", kFixture, "--prefs", ":memory:"}, dir.path().string());
    EXPECT_EQ(memory.exitCode, 0) << memory.out;
    EXPECT_EQ(finish(first).exitCode, 0);
}

// SIGKILL cannot be caught, so the first copy runs no cleanup of its own. The kernel drops a flock
// once the last descriptor for it closes, so the next copy can start even if the lock file is
// still there.
TEST(SingleCopy, AKilledCopyLeavesTheStoreFree) {
    ScratchDir dir;
    const std::string path = dir.file("progress.db");
    RunningRevline first = startHolder(dir, {"--prefs", path}, path + ".lock");
    ::kill(first.pid, SIGKILL);
    EXPECT_EQ(finish(first).signal, SIGKILL);
    const ChildResult again = runRevline({"--headless", "--content", kFixture, "--prefs", path}, dir.path().string());
    EXPECT_EQ(again.exitCode, 0) << again.out;
}

}  // namespace
}  // namespace revline
