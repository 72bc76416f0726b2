/*
 * Times reads and writes of a PrefsStore holding 901 entries, and sets beside them a bare SQLite
 * upsert. Each case on disk makes its ScratchDir before opening the database inside it, so reverse
 * destruction lets go of the database before the directory is deleted. Both write cases go through
 * timeWrites, which clocks each call itself and adds percentiles as counters.
 */
#include "engine/prefs/PrefsStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace {

using revline::PrefsStore;

class ScratchDir {
public:
    ScratchDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "revline-prefs-bench-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable buffer, and path_ can only be
        // taken from it afterwards.
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        path_ = tmpl;
    }
    ~ScratchDir() {
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing, which in a destructor
        // would end the program.
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the directory while the other object still used it.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    std::string file(const char* name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// A store the size of a real save: a few hundred keys of every type.
void fill(PrefsStore& s) {
    for (int i = 0; i < 300; ++i) {
        s.setInt("track." + std::to_string(i) + ".laps", i);
        s.setFloat("track." + std::to_string(i) + ".best", 60.0f + static_cast<float>(i));
        s.setString("car." + std::to_string(i) + ".name", "car " + std::to_string(i));
    }
    s.setInt("player.money", 12500);
}

void BM_ReadInt(benchmark::State& state) {
    auto s = PrefsStore::open(":memory:");
    fill(*s);
    const std::string key = "player.money";
    for (auto _ : state) benchmark::DoNotOptimize(s->getInt(key));
}
BENCHMARK(BM_ReadInt);

void BM_ReadFloatFromFileStore(benchmark::State& state) {
    ScratchDir dir;
    auto s = PrefsStore::open(dir.file("progress.db"));
    fill(*s);
    // fill() stored 60 + 42 = 102 under this key, so the lookup has an entry to find.
    const std::string key = "track.42.best";
    for (auto _ : state) benchmark::DoNotOptimize(s->getFloat(key));
}
BENCHMARK(BM_ReadFloatFromFileStore);

// Records each call so the median and tail are visible next to the mean.
template <typename Write>
void timeWrites(benchmark::State& state, Write&& write) {
    std::vector<double> us;
    us.reserve(1 << 16);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        write();
        // The interval is computed before push_back runs, so storing the sample is left out of it,
        // though not out of the library's own mean.
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(us.begin(), us.end());
    if (!us.empty()) {
        state.counters["p50_us"] = us[us.size() / 2];
        // The index stays below the size: 200 samples give 198, a single one gives 0.
        state.counters["p99_us"] = us[us.size() * 99 / 100];
    }
}

void BM_DurableWriteInt(benchmark::State& state) {
    ScratchDir dir;
    auto s = PrefsStore::open(dir.file("progress.db"));
    fill(*s);
    int v = 0;
    // Counting up makes each write differ from the one before.
    timeWrites(state, [&] { s->setInt("player.money", ++v); });
    if (!s->durable()) state.SkipWithError("store fell back to memory");
}
BENCHMARK(BM_DurableWriteInt)->MinTime(2.0);

// For comparison: the same upsert straight through sqlite with an fsync on every commit.
void BM_RawUpsertSynchronousFull(benchmark::State& state) {
    ScratchDir dir;
    sqlite3* db = nullptr;
    sqlite3_open(dir.file("full.db").c_str(), &db);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> guard(db, &sqlite3_close);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL)"
                 " WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs VALUES('player.money', 0, ?1) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                       -1, &raw, nullptr);
    // Declared after guard so the statement is finalized first; sqlite3_close refuses a connection
    // with statements outstanding.
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> st(raw, &sqlite3_finalize);
    int v = 0;
    timeWrites(state, [&] {
        sqlite3_bind_int(raw, 1, ++v);
        sqlite3_step(raw);
        // Without the reset, the next bind would be rejected.
        sqlite3_reset(raw);
    });
}
BENCHMARK(BM_RawUpsertSynchronousFull)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
