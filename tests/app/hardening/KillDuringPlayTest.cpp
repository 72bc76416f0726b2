// The game killed (SIGKILL) at random moments while it writes progress: every write that returned
// is on disk, the writes kept form an unbroken prefix of the script's order, and the store opens
// afterwards without a warning. Round after round on the same file, so earlier rounds must survive
// later kills too. Then the same for purchases: a round buys everything in a random order and is
// killed at a random moment or before a random write; no purchase is ever half made or lost.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Headless.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/app/hardening/HardeningSupport.h"
#include "tests/app/hardening/PurchaseFaults.h"

namespace revline {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWrites = 20000;
constexpr const char* kMarker = "A tag=";  // first line of `dump A`, printed after each write returned

std::string key(int round, int i) {
    std::string k = "R";
    k += std::to_string(round);
    k += 'K';
    k += std::to_string(i);
    return k;
}

int countMarkers(const std::string& out) {
    int n = 0;
    for (size_t at = out.find(kMarker); at != std::string::npos; at = out.find(kMarker, at + 1)) ++n;
    return n;
}

// Reads what the child says until `deadline`, or until it closes the pipe.
bool drainUntil(int fd, std::string& out, Clock::time_point deadline, bool stopAtFirstMarker) {
    char buf[65536];
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return true;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) return false;
        out.append(buf, static_cast<size_t>(n));
        if (stopAtFirstMarker && out.find(kMarker) != std::string::npos) return true;
    }
}

TEST(KillDuringPlay, EveryReturnedWriteSurvivesAKill) {
    hardening::ScratchDir dir;
    const std::string path = dir.file("progress.db");
    std::mt19937 rng(20261222u);
    std::vector<int> kept;  // writes found after each round
    const int rounds = 24;
    int killedMidWay = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::string script;
        for (int i = 1; i <= kWrites; ++i)
            script += "prefs set-int " + key(round, i) + " " + std::to_string(i) + "\ndump A\n";
        const std::string scriptPath = dir.write("writes.rls", script);

        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            ::dup2(fds[1], 1);
            ::close(fds[1]);
            std::setvbuf(stdout, nullptr, _IONBF, 0);  // every marker reaches the pipe before the next write
            AppOptions o;
            o.headless = true;
            o.contentDir = REVLINE_SOURCE_DIR "/tests/fixtures/runner";
            o.prefsPath = path;
            o.script = scriptPath;
            ::_exit(runHeadless(o));
        }
        ::close(fds[1]);
        std::string out;
        const auto started = Clock::now();
        // Most rounds die while writing; some as early as the store is being opened.
        const bool early = round % 4 == 3;
        bool open = true;
        if (!early) open = drainUntil(fds[0], out, started + std::chrono::seconds(30), true);
        const auto delay =
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, early ? 40000 : 120000)(rng));
        if (open) open = drainUntil(fds[0], out, Clock::now() + delay, false);
        ::kill(pid, SIGKILL);
        drainUntil(fds[0], out, Clock::now() + std::chrono::seconds(30), false);
        ::close(fds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        const int returned = countMarkers(out);

        std::vector<std::string> warnings;
        auto store = PrefsStore::open(path, [&](const std::string& w) { warnings.push_back(w); });
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        int m = 0;
        while (m < kWrites && store->getInt(key(round, m + 1), -1) == m + 1) ++m;
        for (int i = m + 1; i <= kWrites; ++i)
            if (store->hasKey(key(round, i))) {
                ADD_FAILURE() << "write " << i << " kept but write " << m + 1 << " lost";
                break;
            }
        EXPECT_GE(m, returned) << "a write that returned is gone";
        EXPECT_LE(m, returned + 1) << "more writes kept than were ever started";
        for (int r = 0; r < round; ++r) {
            const int last = kept[static_cast<size_t>(r)];
            for (int i = 1; i <= last; i = (i + 97 > last && i != last) ? last : i + 97)
                ASSERT_EQ(store->getInt(key(r, i), -1), i) << "round " << r << " damaged by a later kill";
        }
        kept.push_back(m);
        if (WIFSIGNALED(status) && m > 0 && m < kWrites) ++killedMidWay;
    }
    // The rounds must really have interrupted writing, or the test proves nothing.
    EXPECT_GE(killedMidWay, rounds / 2);
    std::string summary;
    for (int m : kept) summary += std::to_string(m) + " ";
    std::printf("writes kept per round: %s\n", summary.c_str());
}

TEST(KillDuringPlay, PurchasesAreNeverHalfMadeOrLost) {
    using namespace hardening;
    ScratchDir dir;
    const std::string path = dir.file("progress.db");
    std::mt19937 rng(20270114u);
    std::vector<Purchase> list = purchases();
    const Entries balances = balancesFor(list);
    const int rounds = 240;
    int kills = 0, byTimer = 0, lost = 0, half = 0, bought = 0;
    long mostWrites = 0;
    auto longest = std::chrono::microseconds(0);
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::shuffle(list.begin(), list.end(), rng);
        std::string script;
        for (const Purchase& p : list) script += scriptOf(p);
        const std::string scriptPath = dir.write("purchases.rls", script);
        resetStore(path, balances);
        // The first rounds run to the end, to learn how many writes and how long a whole round takes.
        // After that every other round dies at a random moment, the rest before a random write.
        const bool measure = round < 2;
        const bool timer = !measure && round % 2 == 0;
        std::optional<std::chrono::microseconds> after;
        long before = 0;
        if (timer) {
            after = std::chrono::microseconds(std::uniform_int_distribution<long>(0, longest.count())(rng));
        } else if (!measure) {
            before = std::uniform_int_distribution<long>(1, mostWrites)(rng);
        }
        const auto started = std::chrono::steady_clock::now();
        const PlayResult r = playKilledAt(path, scriptPath, before, after);
        ASSERT_TRUE(r.killed || r.exited) << r.out;
        if (measure) {
            ASSERT_TRUE(r.exited) << r.out;
            mostWrites = std::max(mostWrites, r.writes);
            longest = std::max(longest, std::chrono::duration_cast<std::chrono::microseconds>(
                                            std::chrono::steady_clock::now() - started));
        }
        kills += r.killed;
        byTimer += r.killed && timer;

        std::vector<std::string> warnings;
        auto s = PrefsStore::open(path, [&](const std::string& w) { warnings.push_back(w); });
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        const Outcome o = judge(*s, list, balances, returnedPurchases(r.out));
        EXPECT_EQ(o.half + o.lost, 0) << o.detail;
        if (r.exited) {
            EXPECT_EQ(o.bought.size(), list.size()) << "a whole round must buy everything";
        }
        lost += o.lost;
        half += o.half;
        bought += static_cast<int>(o.bought.size());
    }
    // Most rounds must really have died part way, or the test proves nothing.
    EXPECT_GE(kills, rounds / 2);
    std::printf("purchase rounds: %d, kills: %d (%d by timer), purchases kept: %d, lost: %d, half made: %d\n", rounds,
                kills, byTimer, bought, lost, half);
}

}  // namespace
}  // namespace revline
