/*
 * Makes the surroundings of the store fail, not its content: a file size limit, a path that leads
 * through a regular file, and a read-only directory. In each case the store has to go on from
 * memory, warn once and leave what is on disk as it was. The size limit holds for a whole process,
 * so that test runs in a forked child through inChild, and the parent then reopens the file
 * without the limit.
 */
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace revline {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::WarningLog;

// Runs `body` in a forked child; the child's failed checks come back as text.
std::string inChild(const std::function<void(std::string& failures)>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return "pipe failed";
    const pid_t pid = ::fork();
    if (pid < 0) return "fork failed";
    if (pid == 0) {
        ::close(fds[0]);
        // Failed gtest checks in the child would not reach the parent's results, so they are
        // gathered as text and sent through the pipe.
        std::string failures;
        body(failures);
        std::size_t off = 0;
        while (off < failures.size()) {
            // A pipe may take less than was offered, hence the loop over the rest.
            const ssize_t n = ::write(fds[1], failures.data() + off, failures.size() - off);
            if (n <= 0) break;
            off += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string out;
    char buf[1024];
    // Reads to end of file before waiting. The other order could hang, with the child blocked on a
    // full pipe and the parent waiting for it to exit.
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A crash adds text too, so an empty result means that the checks passed and the child also
    // ended normally.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out += "child died, status " + std::to_string(status);
    return out;
}

// Needs a string named `failures` in scope. It notes the failed condition and goes on, so one run
// can report several.
#define CHILD_CHECK(cond)                                                                           \
    do {                                                                                            \
        if (!(cond)) failures += std::string("line ") + std::to_string(__LINE__) + ": " #cond "\n"; \
    } while (0)

// The file size limit makes every write past it fail with EFBIG, which works even for root.
void limitFileSize(rlim_t bytes) {
    ::signal(SIGXFSZ, SIG_IGN);
    // The signal is ignored because its default action would kill the process before write could
    // return an error.
    rlimit lim{};
    ::getrlimit(RLIMIT_FSIZE, &lim);
    // Lowers the soft limit only; the hard limit goes back as it was read.
    lim.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &lim);
}

TEST(PrefsStoreFault, FailedWriteWarnsOnceKeepsPlayingAndDamagesNothing) {
    TempDir dir;
    const std::string path = dir.file("progress.db");
    const std::string failures = inChild([&](std::string& failures) {
        WarningLog log;
        auto s = PrefsStore::open(path, log.sink());
        s->setInt("laps", 12);
        s->setFloat("best", 61.25f);
        s->setString("car", "coupe");
        CHILD_CHECK(s->durable());

        // Set after the three small writes, so those are already in the file.
        limitFileSize(256 * 1024);
        // 1 MiB against a limit of 256 KiB, so the value cannot fit whatever the file already
        // holds.
        const std::string big(1 << 20, 'z');
        s->setString("ghost", big);
        CHILD_CHECK(!s->durable());
        CHILD_CHECK(log.messages.size() == 1);
        CHILD_CHECK(!log.messages.empty() && log.messages[0].find(path) != std::string::npos);
        // The value that could not be saved must still be readable in this session.
        CHILD_CHECK(s->getString("ghost") == big);

        // Play goes on in memory, without more warnings or touching the file.
        s->setInt("laps", 99);
        s->setFloat("new", 2.0f);
        s->deleteKey("car");
        CHILD_CHECK(s->getInt("laps") == 99);
        CHILD_CHECK(s->getFloat("new") == 2.0f);
        CHILD_CHECK(!s->hasKey("car"));
        // Clears memory only; the parent must still find the three values in the file.
        s->deleteAll();
        CHILD_CHECK(!s->hasKey("laps"));
        s->setInt("again", 1);
        CHILD_CHECK(s->getInt("again") == 1);
        CHILD_CHECK(log.messages.size() == 1);
    });
    EXPECT_EQ(failures, "");

    WarningLog log;
    auto s = PrefsStore::open(path, log.sink());
    EXPECT_TRUE(log.messages.empty()) << log.messages[0];
    EXPECT_TRUE(s->durable());
    // 12 is the last value written before the failure; the later 99 and the deleteAll stayed in
    // memory.
    EXPECT_EQ(s->getInt("laps"), 12);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(s->getFloat("best")), std::bit_cast<std::uint32_t>(61.25f));
    EXPECT_EQ(s->getString("car"), "coupe");
    for (const char* k : {"ghost", "new", "again"}) EXPECT_FALSE(s->hasKey(k)) << k;
}

TEST(PrefsStoreFault, FileThatCannotBeCreatedMeansMemoryOnly) {
    TempDir dir;
    test::writeBytes(dir.file("not-a-dir"), "x");
    // The path uses a regular file as a directory, which fails for root too, so the test needs no
    // permission bits.
    const std::string path = dir.file("not-a-dir/revline/progress.db");
    WarningLog log;
    auto s = PrefsStore::open(path, log.sink());
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_NE(log.messages[0].find(path), std::string::npos) << log.messages[0];
    EXPECT_FALSE(s->durable());
    EXPECT_EQ(s->path(), path);
    s->setInt("a", 1);
    s->setString("b", "two");
    EXPECT_EQ(s->getInt("a"), 1);
    EXPECT_EQ(s->getString("b"), "two");
    // The writes above failed to reach a disk as well, but the warning at open covers them.
    EXPECT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(test::readBytes(dir.file("not-a-dir")), "x");
}

// Root ignores permission bits, so there the store simply works; otherwise it must keep the values
// it could read, fall back to memory for new ones, and warn once.
TEST(PrefsStoreFault, ReadOnlyDirectory) {
    TempDir dir;
    const fs::path ro = dir.path() / "ro";
    const std::string path = (ro / "progress.db").string();
    // The store is closed again at the end of this statement, before the permissions are taken
    // away.
    PrefsStore::open(path)->setInt("kept", 7);
    ::chmod(path.c_str(), 0444);
    ::chmod(ro.c_str(), 0555);
    // Asks the system instead of checking for root, so the expectations follow what this process
    // can really do.
    const bool permissionsBind = ::access(ro.c_str(), W_OK) != 0;

    WarningLog log;
    {
        auto s = PrefsStore::open(path, log.sink());
        EXPECT_EQ(s->getInt("kept"), 7);
        s->setInt("new", 1);
        EXPECT_EQ(s->getInt("new"), 1);
        if (permissionsBind) {
            ASSERT_EQ(log.messages.size(), 1u);
            EXPECT_NE(log.messages[0].find(path), std::string::npos) << log.messages[0];
            EXPECT_FALSE(s->durable());
        } else {
            EXPECT_TRUE(log.messages.empty());
            EXPECT_TRUE(s->durable());
        }
    }
    // A missing directory under a read-only one cannot be made either.
    WarningLog nested;
    auto n = PrefsStore::open((ro / "sub" / "progress.db").string(), nested.sink());
    n->setInt("x", 2);
    EXPECT_EQ(n->getInt("x"), 2);
    // Where permissions do not bind, the directory is simply created and there is nothing to warn
    // about.
    EXPECT_EQ(nested.messages.size(), permissionsBind ? 1u : 0u);

    ::chmod(ro.c_str(), 0755);
    ::chmod(path.c_str(), 0644);
    WarningLog after;
    auto s = PrefsStore::open(path, after.sink());
    EXPECT_TRUE(after.messages.empty());
    EXPECT_EQ(s->getInt("kept"), 7);
    // A file that merely cannot be written is not damaged, so it must not have been moved aside.
    EXPECT_TRUE(test::asideFiles(ro, "progress.db").empty());
}

}  // namespace
}  // namespace revline
