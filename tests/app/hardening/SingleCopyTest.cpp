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

// The lock is on the store file itself.
bool lockedByAnother(const std::string& store) {
    const int fd = ::open(store.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool busy = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return busy;
}

// A first copy that holds the store while it waits for its script on standard input.
RunningRevline startHolder(const ScratchDir& dir, const std::vector<std::string>& prefs, const std::string& store) {
    std::vector<std::string> args{"--headless", "--content", kFixture, "--script", "-"};
    args.insert(args.end(), prefs.begin(), prefs.end());
    RunningRevline first = startRevline(args, dir.path().string());
    for (int i = 0; i < 2000 && !lockedByAnother(store); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(lockedByAnother(store)) << "the first copy never took " << store;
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
    RunningRevline first = startHolder(dir, {"--prefs", path}, path);
    for (const Second& s : seconds) {
        SCOPED_TRACE(s.what);
        const auto started = std::chrono::steady_clock::now();
        const ChildResult r = runRevline(s.args, dir.path().string(), s.options);
        EXPECT_EQ(r.exitCode, 1) << r.out;
        EXPECT_NE(r.out.find("another copy of the game is already using the progress store " + path), std::string::npos)
            << r.out;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20)) << "waited for the lock";
    }
    play(first, "prefs set-int First 1\n");
    const ChildResult r = finish(first);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(PrefsStore::open(path)->getInt("First"), 1);
    // Once the first copy has gone, the store is free again.
    EXPECT_EQ(runRevline({"--headless", "--content", kFixture, "--prefs", path}, dir.path().string()).exitCode, 0);
}

// Every other name for the running copy's store meets the same lock, and nothing a refused copy
// says reaches the store. A lock file of old standing in the way (a link to nothing) changes nothing.
TEST(SingleCopy, EveryNameForARunningStoreIsRefused) {
    ScratchDir dir;
    std::filesystem::create_directories(dir.path() / "save");
    const std::string path = dir.file("save/progress.db");
    PrefsStore::open(path)->setInt("Coins", 10);
    std::filesystem::create_symlink(dir.file("nowhere"), path + ".lock");
    std::filesystem::create_symlink(path, dir.file("link.db"));
    std::filesystem::create_hard_link(path, dir.file("hard.db"));
    std::filesystem::create_directory_symlink(dir.file("save"), dir.file("linked-folder"));

    RunningRevline first = startHolder(dir, {"--prefs", path}, path);
    const std::string script = dir.write("spend.rls", "prefs set-int Coins 0\n");
    for (const std::string& alias :
         {path, dir.file("link.db"), dir.file("hard.db"), dir.file("linked-folder/progress.db")}) {
        SCOPED_TRACE(alias);
        const ChildResult r = runRevline({"--headless", "--content", kFixture, "--prefs", alias, "--script", script},
                                         dir.path().string());
        EXPECT_EQ(r.exitCode, 1) << r.out;
        EXPECT_NE(r.out.find("another copy of the game is already using the progress store " + alias),
                  std::string::npos)
            << r.out;
    }
    play(first, "expect-int Coins 10\nprefs set-int Coins 12\n");
    const ChildResult r = finish(first);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(PrefsStore::open(path)->getInt("Coins"), 12);
    EXPECT_FALSE(std::filesystem::exists(dir.file("hard.db-wal")));
}

// A folder the player cannot make files in holds no lock file, but the store file is locked all the
// same (the game runs as nobody there, as a player would).
TEST(SingleCopy, AStoreInAClosedFolderIsLockedToo) {
    ScratchDir dir;
    std::filesystem::create_directories(dir.path() / "save");
    const std::string path = dir.file("save/progress.db");
    PrefsStore::open(path)->setInt("Coins", 10);
    ASSERT_EQ(::chown(path.c_str(), hardening::kNobody, hardening::kNobody), 0);
    ChildOptions nobody;
    nobody.unprivileged = true;
    std::vector<std::string> args{"--headless", "--content", kFixture, "--script", "-", "--prefs", path};
    RunningRevline first = startRevline(args, dir.path().string(), nobody);
    for (int i = 0; i < 2000 && !lockedByAnother(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(lockedByAnother(path));
    const ChildResult second =
        runRevline({"--headless", "--content", kFixture, "--prefs", path}, dir.path().string(), nobody);
    EXPECT_EQ(second.exitCode, 1) << second.out;
    EXPECT_EQ(finish(first).exitCode, 0);
}

// A store file the player may not even read cannot be locked: it is not written, and one warning
// says why.
TEST(SingleCopy, AStoreThatCannotBeLockedIsOnlyRead) {
    ScratchDir dir;
    const std::string path = dir.file("progress.db");
    PrefsStore::open(path)->setInt("Coins", 10);
    const std::string before = hardening::readFile(path);
    std::filesystem::permissions(path, std::filesystem::perms::none);
    ChildOptions nobody;
    nobody.unprivileged = true;
    const std::string script = dir.write("spend.rls", "prefs set-int Coins 0\nexpect-int Coins 0\n");
    const ChildResult r =
        runRevline({"--headless", "--content", kFixture, "--prefs", path, "--script", script, "--log", "-"},
                   dir.path().string(), nobody);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    const auto warnings = hardening::linesStartingWith(r.out, "warning: ");
    ASSERT_EQ(warnings.size(), 1u) << r.out;
    EXPECT_NE(warnings[0].find("cannot lock the progress store " + path), std::string::npos) << warnings[0];
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(hardening::readFile(path), before);
}

TEST(SingleCopy, TheDefaultStoreIsLockedAndMemoryStoresNever) {
    ScratchDir dir;
    const std::string path = dir.file("data/revline/progress.db");
    RunningRevline first = startHolder(dir, {}, path);
    const ChildResult second = runRevline({"--headless", "--content", kFixture}, dir.path().string());
    EXPECT_EQ(second.exitCode, 1) << second.out;
    EXPECT_NE(second.out.find(path), std::string::npos) << second.out;
    const ChildResult memory =
        runRevline({"--headless", "--content", kFixture, "--prefs", ":memory:"}, dir.path().string());
    EXPECT_EQ(memory.exitCode, 0) << memory.out;
    EXPECT_EQ(finish(first).exitCode, 0);
}

TEST(SingleCopy, AKilledCopyLeavesTheStoreFree) {
    ScratchDir dir;
    const std::string path = dir.file("progress.db");
    RunningRevline first = startHolder(dir, {"--prefs", path}, path);
    ::kill(first.pid, SIGKILL);
    EXPECT_EQ(finish(first).signal, SIGKILL);
    const ChildResult again = runRevline({"--headless", "--content", kFixture, "--prefs", path}, dir.path().string());
    EXPECT_EQ(again.exitCode, 0) << again.out;
}

}  // namespace
}  // namespace revline
