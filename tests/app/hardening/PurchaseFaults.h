#pragma once
// Purchases played in a forked copy of the game that is killed just before a chosen write to the
// store's files, and the store read back afterwards to see what the kill left.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "app/AppOptions.h"
#include "app/Headless.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/app/hardening/HardeningSupport.h"
#include "tests/engine/prefs/LogWriteKiller.h"

namespace revline::hardening {

using StoredValue = std::variant<int, float>;

struct Entry {
    std::string key;
    std::optional<StoredValue> value;  // nullopt: absent
};
using Entries = std::vector<Entry>;

// One purchase: the script that makes it (from loading its scene), the object whose `dump` the
// script prints once the purchase has returned, its unlock keys before and after, and the price it
// takes from its balance (none for a free upgrade).
struct Purchase {
    std::string name;
    std::string script;
    std::string markerObject;
    Entries unlockBefore;
    Entries unlockAfter;
    std::string balanceKey;
    StoredValue price = 0;
};

inline void PrintTo(const Purchase& p, std::ostream* os) { *os << p.name; }

inline std::vector<Purchase> purchases() {
    return {
        {"CarForCoins",
         "load Garage\nclick Canvas/RightButton\nclick Canvas/RightButton\nclick Canvas/LockPanel/UnlockButton\n",
         "Canvas/UnlockedWindow",
         {{"BisonisLocked", std::nullopt}},
         {{"BisonisLocked", 0}},
         "Coins",
         30},
        {"CarForDiamonds",
         "load Garage\nclick Canvas/LeftButton\nclick Canvas/LeftButton\nclick Canvas/LeftButton\n"
         "click Canvas/LockPanel/UnlockButton\n",
         "Canvas/UnlockedWindow",
         {{"VandalisLocked", std::nullopt}},
         {{"VandalisLocked", 0}},
         "Diamonds",
         15},
        {"Airport",
         "load Garage\nclick Canvas/BottomBar/PlayButton\nclick Canvas/MapSelectionPanel/Airport/Unlock\n",
         "Canvas/MapSelectionPanel/BackButton",
         {{"isAirportLocked", std::nullopt}},
         {{"isAirportLocked", 1}},
         "Coins",
         80},
        {"OffRoad",
         "load Garage\nclick Canvas/BottomBar/PlayButton\nclick Canvas/MapSelectionPanel/OffRoad/Unlock\n",
         "Canvas/MapSelectionPanel/BackButton",
         {{"isOffRoadLocked", std::nullopt}},
         {{"isOffRoadLocked", 1}},
         "Diamonds",
         20},
        {"ShowroomItem",
         "load Showroom\nclick Canvas/Right\nclick Canvas/Right\nclick Canvas/ItemLock/Buy\n"
         "click Canvas/BuyWarning/Yes\n",
         "Canvas/BuyWarning",
         {{"ConceptComet", std::nullopt}},
         {{"ConceptComet", 1}},
         "ShowroomCoins",
         50.0f},
        {"SpeedUpgrade",
         "load Garage\nclick Canvas/BottomBar/UpgradeButton\nclick Canvas/UpgradePanel/Speed/Button\n",
         "Canvas/UpgradePanel/CarName",
         {{"KestrelCurrentSpeedLevel", std::nullopt}, {"Kestrel_MaximumSpeed", std::nullopt}},
         {{"KestrelCurrentSpeedLevel", 1}, {"Kestrel_MaximumSpeed", 190.0f}},
         "",
         0},
    };
}

inline std::string scriptOf(const Purchase& p) { return p.script + "dump " + p.markerObject + "\n"; }

// Purchases that returned: each prints its marker object as a top-level (unindented) dump line.
inline int returnedPurchases(const std::string& out) {
    int n = 0;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != ' ' && line.find(" tag=") != std::string::npos) ++n;
    return n;
}

// The balances that buy all of `list` to the last coin.
inline Entries balancesFor(const std::vector<Purchase>& list) {
    Entries out;
    for (const Purchase& p : list) {
        if (p.balanceKey.empty()) continue;
        auto it = std::find_if(out.begin(), out.end(), [&](const Entry& e) { return e.key == p.balanceKey; });
        if (it == out.end()) {
            out.push_back({p.balanceKey, p.price});
        } else if (const int* i = std::get_if<int>(&*it->value)) {
            it->value = *i + std::get<int>(p.price);
        } else {
            it->value = std::get<float>(*it->value) + std::get<float>(p.price);
        }
    }
    return out;
}

// `balances` less the price of each purchase in `bought`.
inline Entries balancesAfter(Entries balances, const std::vector<Purchase>& bought) {
    for (const Purchase& p : bought)
        for (Entry& e : balances)
            if (e.key == p.balanceKey) {
                if (const int* i = std::get_if<int>(&*e.value)) e.value = *i - std::get<int>(p.price);
                else e.value = std::get<float>(*e.value) - std::get<float>(p.price);
            }
    return balances;
}

inline void put(PrefsStore& s, const Entry& e) {
    if (!e.value) s.deleteKey(e.key);
    else if (const int* i = std::get_if<int>(&*e.value)) s.setInt(e.key, *i);
    else s.setFloat(e.key, std::get<float>(*e.value));
}

// Replaces everything in the store at `path` by `entries`, in one commit.
inline void resetStore(const std::string& path, const Entries& entries) {
    auto s = PrefsStore::open(path);
    PrefsStore::Transaction reset(*s);
    s->deleteAll();
    for (const Entry& e : entries) put(*s, e);
    reset.commit();
}

inline bool holds(const PrefsStore& s, const Entries& entries) {
    for (const Entry& e : entries) {
        if (!e.value) {
            if (s.hasKey(e.key)) return false;
        } else if (const int* i = std::get_if<int>(&*e.value)) {
            if (s.typeOf(e.key) != PrefsStore::Type::Int || s.getInt(e.key) != *i) return false;
        } else if (s.typeOf(e.key) != PrefsStore::Type::Float || s.getFloat(e.key) != std::get<float>(*e.value)) {
            return false;
        }
    }
    return true;
}

inline std::string describe(const PrefsStore& s, const Entries& entries) {
    std::string out;
    for (const Entry& e : entries) {
        out += e.key + "=";
        if (!s.hasKey(e.key)) out += "(absent) ";
        else if (s.typeOf(e.key) == PrefsStore::Type::Int) out += std::to_string(s.getInt(e.key)) + " ";
        else out += std::to_string(s.getFloat(e.key)) + " ";
    }
    return out;
}

struct PlayResult {
    bool killed = false;  // SIGKILL, from the injected fault or the timer
    bool exited = false;  // ran to the end, exit status 0
    std::string out;  // what the game printed
    long writes = 0;  // writes to the store's files, when the run was not killed
};

// Plays `script` on the store at `path` in a forked copy of the game, killed just before its write
// number `killBefore` to the store's files (0: never), or `killAfter` after it started.
inline PlayResult playKilledAt(const std::string& path, const std::string& scriptPath, long killBefore,
                               std::optional<std::chrono::microseconds> killAfter = std::nullopt) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
    std::fflush(nullptr);
    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        ::close(fds[0]);
        ::dup2(fds[1], 1);
        ::close(fds[1]);
        std::setvbuf(stdout, nullptr, _IONBF, 0);
        test::LogWriteKiller::install(killBefore);
        AppOptions o;
        o.headless = true;
        o.contentDir = REVLINE_SOURCE_DIR "/content";
        o.prefsPath = path;
        o.script = scriptPath;
        const int rc = runHeadless(o);
        std::printf("\nstore writes: %ld\n", test::LogWriteKiller::writes());
        std::fflush(stdout);
        ::_exit(rc);
    }
    ::close(fds[1]);
    PlayResult r;
    char buf[65536];
    bool timerDone = !killAfter;
    while (true) {
        int wait = -1;
        if (!timerDone) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(started + *killAfter -
                                                                                    std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                ::kill(pid, SIGKILL);
                timerDone = true;
                continue;
            }
            wait = static_cast<int>(left.count());
        }
        pollfd pfd{fds[0], POLLIN, 0};
        if (::poll(&pfd, 1, wait) <= 0) continue;
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        r.out.append(buf, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    r.exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const size_t at = r.out.rfind("store writes: ");
    if (r.exited && at != std::string::npos) r.writes = std::stol(r.out.substr(at + 14));
    return r;
}

struct Outcome {
    std::vector<Purchase> bought;
    int half = 0;  // an unlock without its price, or a price without its unlock
    int lost = 0;  // purchases that returned but are not in the store
    std::string detail;
};

// What a kill left of `list`, played in that order on a store holding `balances`, when the first
// `returned` purchases had returned.
inline Outcome judge(const PrefsStore& s, const std::vector<Purchase>& list, const Entries& balances, int returned) {
    Outcome o;
    for (size_t i = 0; i < list.size(); ++i) {
        const Purchase& p = list[i];
        const bool whole = holds(s, p.unlockAfter);
        if (whole) o.bought.push_back(p);
        if (!whole && !holds(s, p.unlockBefore)) {
            ++o.half;
            o.detail += p.name + " half unlocked: " + describe(s, p.unlockAfter) + "\n";
        }
        if (!whole && static_cast<int>(i) < returned) {
            ++o.lost;
            o.detail += p.name + " returned but is lost\n";
        }
    }
    const Entries expected = balancesAfter(balances, o.bought);
    if (!holds(s, expected)) {
        ++o.half;
        o.detail += "balances " + describe(s, expected) + "do not match the unlocks\n";
    }
    return o;
}

}  // namespace revline::hardening
