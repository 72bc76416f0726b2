/*
 * Checks the everyday behaviour of the store: typed reads and writes, overwriting, deleting,
 * watching, reopening and the default path. Values travel as variants through put() and
 * expectHolds(), so one table of awkward entries serves for every kind. The getters are called
 * with defaults that differ from the stored values, so a default that comes back shows that the
 * getter found nothing of its type. The PrefsStoreKinds tests run once on a file and once in
 * memory, while the persistence tests mostly close a store and open the same path again.
 */
#include "engine/prefs/PrefsStore.h"
#include "tests/ScopedEnv.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace revline {
namespace {

using test::TempDir;
using test::WarningLog;
using Type = PrefsStore::Type;
using Value = std::variant<int, float, std::string>;

// Compares what == cannot: a NaN differs from itself under ==, and -0.0f equals 0.0f.
std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// The alternative held by the variant picks the setter, and with it the type that is stored.
void put(PrefsStore& s, const std::string& key, const Value& v) {
    if (auto i = std::get_if<int>(&v)) s.setInt(key, *i);
    else if (auto f = std::get_if<float>(&v)) s.setFloat(key, *f);
    else s.setString(key, std::get<std::string>(v));
}

// Reads `key` through all three getters and checks that only the matching one sees the value.
void expectHolds(const PrefsStore& s, const std::string& key, const Value& v) {
    SCOPED_TRACE("key '" + key + "'");
    ASSERT_TRUE(s.hasKey(key));
    // Relies on Value listing its alternatives in the order of Type: int is 0, float is 1 and
    // string is 2. Reordering either one breaks this cast.
    ASSERT_EQ(s.typeOf(key), std::optional<Type>(static_cast<Type>(v.index())));
    if (auto i = std::get_if<int>(&v)) {
        EXPECT_EQ(s.getInt(key, -7), *i);
        EXPECT_EQ(bits(s.getFloat(key, 1.5f)), bits(1.5f));
        EXPECT_EQ(s.getString(key, "absent"), "absent");
    } else if (auto f = std::get_if<float>(&v)) {
        EXPECT_EQ(bits(s.getFloat(key, 1.5f)), bits(*f));
        EXPECT_EQ(s.getInt(key, -7), -7);
        EXPECT_EQ(s.getString(key, "absent"), "absent");
    } else {
        EXPECT_EQ(s.getString(key, "absent"), std::get<std::string>(v));
        EXPECT_EQ(s.getInt(key, -7), -7);
        EXPECT_EQ(bits(s.getFloat(key, 1.5f)), bits(1.5f));
    }
}

// An absent key has no type, and each getter hands back the default it was given.
void expectAbsent(const PrefsStore& s, const std::string& key) {
    SCOPED_TRACE("key '" + key + "'");
    EXPECT_FALSE(s.hasKey(key));
    EXPECT_EQ(s.typeOf(key), std::nullopt);
    EXPECT_EQ(s.getInt(key, -7), -7);
    EXPECT_EQ(bits(s.getFloat(key, 1.5f)), bits(1.5f));
    EXPECT_EQ(s.getString(key, "absent"), "absent");
}

struct Entry {
    std::string key;
    Value value;
};

// Values chosen to break naive storage: float edge bit patterns, text that breaks quoting,
// embedded NUL, non-ASCII, and keys that look like SQL.
std::vector<Entry> trickyEntries() {
    // Keys must be unique, since the tests write the whole table before reading it back. Strings
    // with a NUL inside carry an explicit length, because the literal alone would end at the NUL:
    // "a\0b" needs 3, and the key "nul\0key" needs 7.
    return {
        {"int.zero", 0},
        {"int.min", std::numeric_limits<int>::min()},
        {"int.max", std::numeric_limits<int>::max()},
        {"int.negative", -123456},
        {"float.pi", 3.14159265f},
        {"float.negzero", -0.0f},
        {"float.denormal", std::numeric_limits<float>::denorm_min()},
        {"float.max", std::numeric_limits<float>::max()},
        {"float.inf", -std::numeric_limits<float>::infinity()},
        {"float.nan.payload", std::bit_cast<float>(std::uint32_t{0x7fc12345})},
        {"float.signalling", std::bit_cast<float>(std::uint32_t{0xff800001})},
        {"str.empty", std::string()},
        {"str.quotes", std::string("it's \"quoted\" ''; --")},
        {"str.unicode", std::string("Ñürburgring 東京 🏁")},
        {"str.nul", std::string("a\0b", 3)},
        {"str.long", std::string(100000, 'x')},
        {"'; DROP TABLE prefs;--", 42},
        {"key with spaces %_*?", std::string("v")},
        {"Case", 1},
        {"case", 2},
        {"", std::string("empty key")},
        {std::string("nul\0key", 7), 3.0f},
        {"ключ.юникод", -5},
    };
}

// The parameter is true for a store in a file and false for one in memory.
class PrefsStoreKinds : public ::testing::TestWithParam<bool> {
protected:
    std::unique_ptr<PrefsStore> openStore(WarningLog& log) {
        return PrefsStore::open(GetParam() ? dir_.file("progress.db") : ":memory:", log.sink());
    }
    // Outlives the stores, which are local to the test bodies and so are closed before the
    // directory goes.
    TempDir dir_;
};

TEST_P(PrefsStoreKinds, TypedWritesReadsAndMismatches) {
    WarningLog log;
    auto s = openStore(log);
    // A memory store counts as durable too: the flag reports failed saving, not where the data
    // lives.
    ASSERT_TRUE(s->durable());
    // Three separate passes: with all entries written before the first is read back, an entry that
    // overwrites another one is noticed.
    for (const Entry& e : trickyEntries()) expectAbsent(*s, e.key);
    for (const Entry& e : trickyEntries()) put(*s, e.key, e.value);
    for (const Entry& e : trickyEntries()) expectHolds(*s, e.key, e.value);
    // "Case" and "case" are both stored by now, so a lookup that ignored case would find something
    // here.
    expectAbsent(*s, "CASE");
    EXPECT_TRUE(log.messages.empty());
}

TEST_P(PrefsStoreKinds, OverwriteDeleteAndDeleteAll) {
    WarningLog log;
    auto s = openStore(log);
    // Each step replaces the previous value of the same key, crossing types.
    const std::vector<Value> steps = {
        Value(5), Value(2.5f), Value(std::string("five")), Value(-1), Value(std::string()), Value(0.0f), Value(7)};
    for (const Value& v : steps) {
        // No delete in between, so a leftover of the old type would be seen by one of the other
        // getters.
        put(*s, "k", v);
        expectHolds(*s, "k", v);
    }
    // A bystander, to show that deleteKey removes just the key it is given.
    s->setInt("other", 9);
    s->deleteKey("k");
    expectAbsent(*s, "k");
    expectHolds(*s, "other", 9);
    // Deleting a key that does not exist is allowed and must not warn.
    s->deleteKey("never-there");
    s->setString("k", "back");
    s->deleteAll();
    expectAbsent(*s, "k");
    expectAbsent(*s, "other");
    // The store has to remain usable after everything was deleted.
    s->setFloat("after", 1.0f);
    expectHolds(*s, "after", 1.0f);
    EXPECT_TRUE(log.messages.empty());
}

TEST_P(PrefsStoreKinds, WatchersHearEveryChangedKeyOnceAndNothingElse) {
    WarningLog log;
    auto s = openStore(log);
    s->setInt("kept", 1);
    std::vector<std::string> heard;
    // Reads the store from inside the callback, so the text shows the value at the moment of the
    // call. "?" stands for a key that is absent or not a string.
    Connection watching =
        s->watch([&](const std::string& key) { heard.push_back(key + "=" + s->getString(key, "?")); });
    s->setInt("kept", 1);  // the same value: no change
    s->setString("a", "x");
    s->setFloat("a", 2.0f);  // another type is a change
    s->deleteKey("never-there");
    s->deleteKey("a");
    // The string gives a=x; the float then gives a=?, because getString does not see it, and so
    // does the deletion. The unchanged value and the missing key add nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"a=x", "a=?", "a=?"}));
    heard.clear();
    {
        // Not committed, so leaving the scope undoes both writes.
        PrefsStore::Transaction abandoned(*s);
        s->setString("kept", "y");
        s->setString("new", "n");
        // Watchers are told at each write, without waiting for the transaction to end.
        EXPECT_EQ(heard, (std::vector<std::string>{"kept=y", "new=n"}));
        heard.clear();
    }
    std::sort(heard.begin(), heard.end());  // put back in no particular order
    // Undoing is a change as well and is announced. Both show ? because "kept" is an int again and
    // "new" is gone.
    EXPECT_EQ(heard, (std::vector<std::string>{"kept=?", "new=?"}));
    EXPECT_EQ(s->getInt("kept"), 1);
    heard.clear();
    s->setString("b", "z");
    heard.clear();
    s->deleteAll();
    std::sort(heard.begin(), heard.end());
    // deleteAll announces each key that was there, after the removal, so "b" reads as ? although
    // it held z.
    EXPECT_EQ(heard, (std::vector<std::string>{"b=?", "kept=?"}));
    watching.disconnect();
    s->setInt("after", 3);
    // Still the two entries from deleteAll: the write after disconnect was not heard.
    EXPECT_EQ(heard.size(), 2u);
}

// Bool() supplies false and true, so each test of the fixture runs twice.
INSTANTIATE_TEST_SUITE_P(FileAndMemory, PrefsStoreKinds, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST(PrefsStorePersistence, EveryKindSurvivesReopen) {
    TempDir dir;
    const std::string path = dir.file("progress.db");
    WarningLog log;
    {
        auto s = PrefsStore::open(path, log.sink());
        // Written in one session and checked in the next, after the scope has closed the store.
        for (const Entry& e : trickyEntries()) put(*s, e.key, e.value);
        // Overwrites and deletes must persist too, not only fresh inserts.
        s->setInt("float.pi", 3);
        s->setString("gone", "x");
        s->deleteKey("gone");
        EXPECT_EQ(s->path(), path);
    }
    auto s = PrefsStore::open(path, log.sink());
    EXPECT_TRUE(s->durable());
    for (const Entry& e : trickyEntries())
        if (e.key != "float.pi") expectHolds(*s, e.key, e.value);
    // The row changed its type from float to int; the old type must not come back from the file.
    expectHolds(*s, "float.pi", 3);
    expectAbsent(*s, "gone");
    EXPECT_TRUE(log.messages.empty());
}

TEST(PrefsStorePersistence, DeleteAllSurvivesReopen) {
    TempDir dir;
    const std::string path = dir.file("progress.db");
    {
        auto s = PrefsStore::open(path);
        s->setInt("a", 1);
        s->setString("b", "2");
        s->deleteAll();
        // Written after deleteAll, so the file must keep the order of the two: the deletion may
        // not take this key with it.
        s->setFloat("c", 3.0f);
    }
    auto s = PrefsStore::open(path);
    expectAbsent(*s, "a");
    expectAbsent(*s, "b");
    expectHolds(*s, "c", 3.0f);
}

TEST(PrefsStorePersistence, CreatesMissingDirectories) {
    TempDir dir;
    // None of the three directories exists yet.
    const std::string path = dir.file("a/b/c/progress.db");
    WarningLog log;
    {
        auto s = PrefsStore::open(path, log.sink());
        s->setInt("laps", 3);
        EXPECT_TRUE(s->durable());
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    EXPECT_EQ(PrefsStore::open(path, log.sink())->getInt("laps"), 3);
    EXPECT_TRUE(log.messages.empty());
}

TEST(PrefsStorePersistence, MemoryStoresAreIndependentAndForgotten) {
    auto a = PrefsStore::open(":memory:");
    auto b = PrefsStore::open(":memory:");
    a->setInt("x", 1);
    // The same name twice must still give two separate stores.
    expectAbsent(*b, "x");
    EXPECT_EQ(a->path(), ":memory:");
    a.reset();
    // A third store under that name starts empty, although one of the earlier two is still open.
    expectAbsent(*PrefsStore::open(":memory:"), "x");
}

TEST(PrefsStoreDefaultPath, FollowsXdgDataHomeThenHome) {
    // Each case sets both; they are put back when the test ends.
    test::ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    // Both guards have to live to the end of the test, since the loop changes the real environment
    // of the process.
    test::ScopedEnv home("HOME", std::nullopt);
    struct Case {
        const char* xdg;  // nullptr: unset
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/home/p", "/data/xdg/revline/progress.db"},
        {nullptr, "/home/p", "/home/p/.local/share/revline/progress.db"},
        {"", "/home/p", "/home/p/.local/share/revline/progress.db"},
        // A relative XDG_DATA_HOME is invalid and ignored.
        {"relative/dir", "/home/p", "/home/p/.local/share/revline/progress.db"},
    };
    for (const Case& c : cases) {
        if (c.xdg) ::setenv("XDG_DATA_HOME", c.xdg, 1);
        else ::unsetenv("XDG_DATA_HOME");
        ::setenv("HOME", c.home, 1);
        // An absolute XDG_DATA_HOME wins over HOME. Unset, empty or relative, it gives way to
        // .local/share under HOME, so three of the four cases expect the same path.
        EXPECT_EQ(PrefsStore::defaultPath(), c.expected) << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)");
    }
}

}  // namespace
}  // namespace revline
