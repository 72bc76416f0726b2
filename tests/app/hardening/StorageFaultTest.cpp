// The game itself (the real binary, real content) when its progress file cannot be written: the
// player is told once, play goes on with progress kept in memory, and what was saved before stays.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PrefsStore.h"
#include "tests/app/hardening/HardeningSupport.h"

namespace revline {
namespace {

namespace fs = std::filesystem;
using hardening::ChildOptions;
using hardening::ChildResult;
using hardening::linesStartingWith;
using hardening::runRevline;
using hardening::ScratchDir;

const std::string kContent = REVLINE_SOURCE_DIR "/content";

// Plays the garage and a map, writing progress on the way, and checks it reads back in memory.
const std::string kPlay =
    "frames 5\n"
    "prefs set-int New 7\n"
    "prefs set-string Car \"Kestrel\"\n"
    "load City\n"
    "frames 30\n"
    "load Garage\n"
    "frames 5\n"
    "expect-int New 7\n"
    "expect-string Car \"Kestrel\"\n"
    "expect-scene Garage\n";

ChildResult play(const ScratchDir& dir, const std::string& prefs, const std::string& script,
                 const ChildOptions& options = {}) {
    const std::string s = dir.write("play.rls", script);
    std::vector<std::string> args{"--headless", "--content", kContent, "--script", s, "--log", "-"};
    if (!prefs.empty()) {
        args.push_back("--prefs");
        args.push_back(prefs);
    }
    return runRevline(args, dir.path().string(), options);
}

// Exactly one warning, and it names the progress file.
void expectOneWarningNaming(const ChildResult& r, const std::string& path) {
    const auto warnings = linesStartingWith(r.out, "warning: ");
    ASSERT_EQ(warnings.size(), 1u) << r.out;
    EXPECT_NE(warnings[0].find(path), std::string::npos) << warnings[0];
}

void seed(const std::string& path) {
    auto s = PrefsStore::open(path);
    s->setInt("Old", 5);
    s->setFloat("Best", 61.25f);
    s->setString("Name", "kept");
    ASSERT_TRUE(s->durable());
}

// The earlier values are on disk, the store opens cleanly, and nothing written in the faulty
// session reached it unless listed in `alsoStored`.
void expectSeedIntact(const std::string& path, const std::vector<std::string>& alsoStored,
                      const std::vector<std::string>& notStored) {
    std::vector<std::string> warnings;
    auto s = PrefsStore::open(path, [&](const std::string& w) { warnings.push_back(w); });
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_TRUE(s->durable());
    EXPECT_EQ(s->getInt("Old"), 5);
    EXPECT_FLOAT_EQ(s->getFloat("Best"), 61.25f);
    EXPECT_EQ(s->getString("Name"), "kept");
    for (const auto& k : alsoStored) EXPECT_TRUE(s->hasKey(k)) << k;
    for (const auto& k : notStored) EXPECT_FALSE(s->hasKey(k)) << k;
}

TEST(StorageFault, ProgressFolderThatCannotExist) {
    ScratchDir dir;
    const std::string blocker = dir.write("blocker", "a regular file where a folder should be");
    struct Case {
        const char* what;
        std::string prefsFlag;  // empty: the default location under XDG_DATA_HOME (--prefs: CommandLineTest)
        std::string named;  // path the warning must name
        std::vector<std::pair<std::string, std::string>> env;
    };
    const Case cases[] = {
        {"default location below a file", "", blocker + "/revline/progress.db", {{"XDG_DATA_HOME", blocker}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChildOptions o;
        o.env = c.env;
        const ChildResult r = play(dir, c.prefsFlag, kPlay, o);
        EXPECT_EQ(r.exitCode, 0) << r.out;
        EXPECT_NE(r.out.find("ok: 3 expectations"), std::string::npos) << r.out;
        expectOneWarningNaming(r, c.named);
        EXPECT_TRUE(fs::is_regular_file(blocker));
    }
}

TEST(StorageFault, ReadOnlyProgressKeepsEarlierValuesInPlay) {
    ScratchDir dir;
    fs::create_directories(dir.path() / "save");
    const std::string path = dir.file("save/progress.db");
    seed(path);
    // As root the permissions alone would not stop a write: the game runs as nobody then.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir.path() / "save", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    ChildOptions o;
    o.unprivileged = true;
    const ChildResult r = play(dir, path,
                               "expect-int Old 5\nexpect-string Name \"kept\"\nprefs set-int Old 9\n"
                               "expect-int Old 9\n" +
                                   kPlay,
                               o);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("ok: 6 expectations"), std::string::npos) << r.out;
    expectOneWarningNaming(r, path);
    fs::permissions(dir.path() / "save", fs::perms::owner_all, fs::perm_options::add);
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
    expectSeedIntact(path, {}, {"New", "Car"});
}

TEST(StorageFault, DiskFullFromTheStart) {
    ScratchDir dir;
    const std::string path = dir.file("progress.db");
    seed(path);
    // Not even the store's side files fit.
    ChildOptions o;
    o.fileSizeLimit = 1024;
    const ChildResult r = play(dir, path, "expect-int Old 5\nexpect-string Name \"kept\"\n" + kPlay, o);
    EXPECT_EQ(r.signal, 0) << "killed by signal " << r.signal;
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("ok: 5 expectations"), std::string::npos) << r.out;
    expectOneWarningNaming(r, path);
    expectSeedIntact(path, {}, {"New", "Car"});
}

// A small file system of its own, mounted for the test (root only; skipped elsewhere).
class SmallDisk {
public:
    explicit SmallDisk(const fs::path& at) : at_(at) {
        fs::create_directories(at_);
        if (::mount("revline-test", at_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=512k,mode=0755") == 0)
            mounted_ = true;
        else error_ = std::strerror(errno);
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return mounted_; }
    const std::string& error() const { return error_; }
    // Writes a filler file until no byte more fits.
    void fill() const {
        std::FILE* f = std::fopen((at_ / "filler").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::setvbuf(f, nullptr, _IONBF, 0);
        const std::string block(4096, 'f');
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {}
        while (std::fputc('f', f) != EOF) {}
        std::fclose(f);
    }
    void makeRoom() const { fs::remove(at_ / "filler"); }

private:
    fs::path at_;
    bool mounted_ = false;
    std::string error_;
};

// The disk is full before the game starts: what was saved shows, one warning says nothing new can
// be saved, and the file stays as it was. After a clean exit, and after a killed session whose last
// entry lives in the store's log only (with and without the log's shared index beside it).
TEST(StorageFault, FullDiskAtStartShowsTheSavedProgress) {
    struct Case {
        const char* what;
        bool killedSession;
        bool indexKept;
    };
    for (const Case& c : {Case{"clean exit", false, false}, Case{"killed session", true, true},
                          Case{"killed session, index gone", true, false}}) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        SmallDisk disk(dir.path() / "disk");
        if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small file system here (" << disk.error() << ")";
        const std::string path = (dir.path() / "disk/progress.db").string();
        seed(path);
        if (c.killedSession) {
            std::fflush(nullptr);
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                auto s = PrefsStore::open(path);
                s->setInt("Coins", 120);
                ::_exit(s->durable() ? 0 : 1);  // no close: the entry stays in the log
            }
            int status = 0;
            ::waitpid(pid, &status, 0);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            ASSERT_GT(fs::file_size(path + "-wal"), 0u);
            if (!c.indexKept) fs::remove(path + "-shm");
        } else {
            PrefsStore::open(path)->setInt("Coins", 120);
            ASSERT_FALSE(fs::exists(path + "-shm"));
        }
        disk.fill();

        const ChildResult r = play(dir, path,
                                   "expect-int Old 5\nexpect-float Best 61.25\nexpect-int Coins 120\n"
                                   "load Garage\nexpect-text Canvas/TopBar/CoinBalance/Amount \"120\"\n" +
                                       kPlay);
        EXPECT_EQ(r.exitCode, 0) << r.out;
        EXPECT_NE(r.out.find("ok: 7 expectations"), std::string::npos) << r.out;
        expectOneWarningNaming(r, path);
        EXPECT_NE(r.out.find("cannot save progress"), std::string::npos) << r.out;
        disk.makeRoom();
        expectSeedIntact(path, {"Coins"}, {"New", "Car"});
        EXPECT_EQ(PrefsStore::open(path)->getInt("Coins"), 120);
    }
}

TEST(StorageFault, DiskFillsUpDuringPlay) {
    ScratchDir dir;
    const std::string path = dir.file("progress.db");
    seed(path);
    // Small writes fit under the limit; the long name does not, and from then on nothing is
    // written, so the later small values must live in memory only.
    const std::string longName(400 * 1024, 'x');
    const std::string script =
        "expect-int Old 5\n"
        "prefs set-int Before 1\n"
        "load City\n"
        "frames 20\n"
        "prefs set-string Long \"" +
        longName +
        "\"\n"
        "prefs set-int After 2\n"
        "prefs set-int Old 6\n"
        "frames 20\n" +
        kPlay +
        "expect-int Before 1\n"
        "expect-int After 2\n"
        "expect-int Old 6\n"
        "expect-string Long \"" +
        longName + "\"\n";
    ChildOptions o;
    o.fileSizeLimit = 200 * 1024;
    const ChildResult r = play(dir, path, script, o);
    EXPECT_EQ(r.signal, 0) << "killed by signal " << r.signal;
    EXPECT_EQ(r.exitCode, 0) << r.out.substr(0, 4000);
    EXPECT_NE(r.out.find("ok: 8 expectations"), std::string::npos) << r.out.substr(0, 4000);
    expectOneWarningNaming(r, path);
    expectSeedIntact(path, {"Before"}, {"Long", "After", "New", "Car"});
}

// Without --log the warnings still reach the terminal: a store moved aside is never silent.
TEST(StorageFault, DamagedStoreIsNeverSilent) {
    ScratchDir dir;
    const std::string path = dir.write("progress.db", std::string("SQLite format 3", 16) + "and then no store at all");
    const std::string script = dir.write("play.rls", "frames 3\n");
    const ChildResult r =
        runRevline({"--headless", "--content", kContent, "--script", script, "--prefs", path}, dir.path().string());
    EXPECT_EQ(r.exitCode, 0) << r.out;
    const auto warnings = linesStartingWith(r.out, "warning: ");
    ASSERT_EQ(warnings.size(), 1u) << r.out;
    EXPECT_NE(warnings[0].find(path + " is damaged"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("moved it to"), std::string::npos) << warnings[0];
    EXPECT_TRUE(linesStartingWith(r.out, "info: ").empty()) << "only warnings without a log: " << r.out;
}

}  // namespace
}  // namespace revline
