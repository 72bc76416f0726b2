/*
 * Kills a child process with SIGKILL while it writes to a store, then reopens the file in the
 * parent and compares it with what the child had reported. Writes are computed from their number
 * alone, so only four-byte numbers cross the pipe and the parent rebuilds keys and values itself.
 * The child sends a number after the store call has returned, so in each round at most one write
 * can be in the file unreported. The rounds share one file, and the parent's model and next write
 * number carry over between them.
 */
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

namespace revline {
namespace {

using test::TempDir;
using test::WarningLog;
using Value = std::variant<int, float, std::string>;

constexpr int kKeys = 23;

// Write number i, fully determined by i, so the parent can replay what the child did.
struct Write {
    std::string key;
    std::optional<Value> value;  // nullopt: delete
};

Write writeNumber(std::uint32_t i) {
    // 23 keys and a cycle of 7 kinds have no common factor, so over 161 writes each key meets each
    // kind: key.0 is deleted by write 0 and set to an int by write 23 (23 % 7 is 2).
    Write w{"key." + std::to_string(i % kKeys), std::nullopt};
    switch (i % 7) {
    case 0: break;
    case 1:
    case 2: w.value = static_cast<int>(i * 2654435761u); break;
    case 3:
    // Arbitrary bit patterns, NaNs included, which is why same() and show() work on bits.
    case 4: w.value = std::bit_cast<float>(i * 2246822519u); break;
    default: w.value = "value '" + std::to_string(i) + "' " + std::string(i % 300, 'q');
    }
    return w;
}

std::optional<Value> read(const PrefsStore& s, const std::string& key) {
    // An absent key has no type and is sent to the Int branch, where hasKey tells it apart from a
    // stored int.
    switch (s.typeOf(key).value_or(PrefsStore::Type::Int)) {
    case PrefsStore::Type::Int:
        if (!s.hasKey(key)) return std::nullopt;
        return s.getInt(key);
    case PrefsStore::Type::Float: return s.getFloat(key);
    case PrefsStore::Type::String: return s.getString(key);
    }
    return std::nullopt;
}

bool same(const std::optional<Value>& a, const std::optional<Value>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    // Must come before the float branch: std::get<float>(*b) throws if b holds another kind.
    if (a->index() != b->index()) return false;
    if (auto f = std::get_if<float>(&*a))
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(*b));
    return *a == *b;
}

std::string show(const std::optional<Value>& v) {
    if (!v) return "(absent)";
    if (auto i = std::get_if<int>(&*v)) return "int " + std::to_string(*i);
    if (auto f = std::get_if<float>(&*v)) return "float bits " + std::to_string(std::bit_cast<std::uint32_t>(*f));
    return "string '" + std::get<std::string>(*v).substr(0, 40) + "'";
}

[[noreturn]] void childWrites(const std::string& path, std::uint32_t first, int reportFd) {
    // A warning in the child ends it with status 3, which the parent reports as a child that ended
    // on its own.
    auto s = PrefsStore::open(path, [](const std::string&) { ::_exit(3); });
    for (std::uint32_t i = first; i < first + 1000000; ++i) {
        const Write w = writeNumber(i);
        if (!w.value) s->deleteKey(w.key);
        else if (auto n = std::get_if<int>(&*w.value)) s->setInt(w.key, *n);
        else if (auto f = std::get_if<float>(&*w.value)) s->setFloat(w.key, *f);
        else s->setString(w.key, std::get<std::string>(*w.value));
        if (!s->durable()) ::_exit(4);
        // Comes after the store call, so a number in the pipe proves that its write had returned.
        if (::write(reportFd, &i, sizeof i) != sizeof i) ::_exit(5);
    }
    ::_exit(0);
}

// Reads reported write numbers until the deadline (or until `enough` have come), then until end of
// file once the child is gone.
void collect(int fd, std::vector<std::uint32_t>& out, std::string& pending, int timeoutMs,
             std::size_t enough = SIZE_MAX) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    char buf[4096];
    for (;;) {
        // With a negative timeout poll blocks until data or end of file, and the deadline is not
        // looked at.
        int wait = -1;
        if (timeoutMs >= 0) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return;
            wait = static_cast<int>(left.count());
        }
        pollfd p{fd, POLLIN, 0};
        // Timeouts and interrupted polls go back to the top, where the deadline is checked.
        if (::poll(&p, 1, wait) <= 0) continue;
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) return;
        pending.append(buf, static_cast<std::size_t>(n));
        std::size_t used = 0;
        // A read may stop inside a number: 10 pending bytes give two numbers and leave 2 bytes for
        // the next read.
        for (; pending.size() - used >= 4; used += 4) {
            std::uint32_t i;
            std::memcpy(&i, pending.data() + used, 4);
            out.push_back(i);
        }
        pending.erase(0, used);
        // Counts everything in `out`, including what earlier calls put there.
        if (out.size() >= enough) return;
    }
}

TEST(PrefsStoreCrash, KilledWriterLosesNoReturnedWrite) {
    TempDir dir;
    const std::string path = dir.file("progress.db");
    std::mt19937 rng(7321);
    std::map<std::string, std::optional<Value>> model;  // what the file must hold
    std::uint32_t next = 0;
    std::size_t totalReported = 0;
    int roundsWithWrites = 0;

    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            childWrites(path, next, fds[1]);
        }
        ::close(fds[1]);
        // Some rounds kill very early, to land inside open() and file creation; the others wait for
        // a few writes first (a busy machine may take long to start the child), then kill a little
        // later so the kill lands anywhere inside a write.
        std::vector<std::uint32_t> reported;
        // Shared by the calls below, so a number split between two of them is still put together.
        std::string partial;
        if (round % 4 == 0) {
            collect(fds[0], reported, partial, static_cast<int>(rng() % 3));
        } else {
            collect(fds[0], reported, partial, 30000, 14 + rng() % 20);
            collect(fds[0], reported, partial, static_cast<int>(rng() % 10));
        }
        ::kill(pid, SIGKILL);
        // Fetches reports the child sent before it died; without them the model would lag behind
        // the file.
        collect(fds[0], reported, partial, -1);
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended on its own, status " << status;

        // Reports must run on from `next` without a gap, or the replay below would build a wrong
        // model.
        for (std::size_t k = 0; k < reported.size(); ++k) ASSERT_EQ(reported[k], next + k);
        for (std::uint32_t i : reported) {
            const Write w = writeNumber(i);
            model[w.key] = w.value;
        }
        // The one write after the last report may have landed without being reported.
        const Write maybe = writeNumber(next + static_cast<std::uint32_t>(reported.size()));
        totalReported += reported.size();
        roundsWithWrites += reported.empty() ? 0 : 1;

        WarningLog log;
        auto s = PrefsStore::open(path, log.sink());
        // A write cut short by the kill must not be taken for damage.
        EXPECT_TRUE(log.messages.empty()) << log.messages[0];
        EXPECT_TRUE(s->durable());
        for (int k = 0; k < kKeys; ++k) {
            const std::string key = "key." + std::to_string(k);
            const std::optional<Value> actual = read(*s, key);
            const auto it = model.find(key);
            const std::optional<Value> expected = it == model.end() ? std::nullopt : it->second;
            // The unreported write is allowed for its own key only; the other keys must match the
            // model.
            const bool ok = same(actual, expected) || (key == maybe.key && same(actual, maybe.value));
            ASSERT_TRUE(ok) << key << " holds " << show(actual) << ", expected " << show(expected);
            // Takes over what was found, so later rounds expect the unreported write exactly if it
            // landed.
            model[key] = actual;
        }
        // Steps past the unreported write too: with next 0 and reports 0 to 13, write 14 is the
        // uncertain one and the next round starts at 15.
        next += static_cast<std::uint32_t>(reported.size()) + 1;
    }
    // Guard against a vacuous pass where the child never got to write.
    EXPECT_GE(roundsWithWrites, 10);
    // The 15 rounds that wait ask for at least 14 reports each, which makes 210.
    EXPECT_GE(totalReported, 200u);
    RecordProperty("reported_writes", static_cast<int>(totalReported));
}

}  // namespace
}  // namespace revline
