// What a store file may hold besides what this version writes, and what may sit at its path: the
// known rows are read and nothing is moved aside unless it is a damaged regular file.
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace revline {
namespace {

namespace fs = std::filesystem;
using test::asideFiles;
using test::makeRealStore;
using test::readBytes;
using test::runSql;
using test::TempDir;
using test::WarningLog;

struct Extra {
    const char* name;
    const char* sql;  // added to a real store by another tool
    const char* still;  // a query that must still find what it added afterwards
};

class PrefsStoreExtras : public ::testing::TestWithParam<Extra> {};

TEST_P(PrefsStoreExtras, AreIgnoredAndTheKnownRowsRead) {
    TempDir dir;
    const std::string path = dir.file("progress.db");
    // The store is built at the tested path itself and then altered there, so everything but the
    // addition is genuine.
    makeRealStore(path);
    runSql(path, GetParam().sql);
    WarningLog log;
    {
        auto s = PrefsStore::open(path, log.sink());
        EXPECT_TRUE(log.messages.empty()) << log.messages.front();
        EXPECT_TRUE(s->durable());
        // Samples of what makeRealStore writes: the int key holds its own number and the string is
        // 40 letters long. The default -1 would show a lost row.
        EXPECT_EQ(s->getInt("int.299", -1), 299);
        EXPECT_EQ(s->getString("str.1"), std::string(40, 'b'));
        // One row is changed and one added, because writing must work with the altered table too:
        // with the extra column, an insert that counted on exactly three columns would be refused.
        s->setInt("int.299", 7);
        s->setInt("added", 1);
    }
    // An addition is not damage, so no copy may have been set aside.
    EXPECT_TRUE(asideFiles(dir.path(), "progress.db").empty());
    auto s = PrefsStore::open(path, log.sink());
    EXPECT_TRUE(log.messages.empty()) << log.messages.front();
    EXPECT_EQ(s->getInt("int.299", -1), 7);
    EXPECT_EQ(s->getInt("added", -1), 1);
    // The store is closed before another connection works on the file; dropping the index, for
    // one, needs a write lock.
    s.reset();
    // Each statement names the added object, so SQLite rejects it if the store removed that
    // object, for example by rebuilding the table.
    runSql(path, GetParam().still);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PrefsStoreExtras,
    ::testing::Values(
        Extra{"index", "CREATE INDEX by_type ON prefs(type);", "DROP INDEX by_type;"},
        Extra{"table", "CREATE TABLE laps(course TEXT, seconds REAL); INSERT INTO laps VALUES('City', 61.5);",
              "SELECT seconds FROM laps WHERE course = 'City';"},
        Extra{"column", "ALTER TABLE prefs ADD COLUMN note TEXT; UPDATE prefs SET note = 'n';",
              "SELECT note FROM prefs;"},
        Extra{"view", "CREATE VIEW ints AS SELECT key FROM prefs WHERE type = 0;", "SELECT * FROM ints;"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsStoreNewerFormat, IsReadButNeverWritten) {
    TempDir dir;
    const std::string path = dir.file("progress.db");
    makeRealStore(path);
    runSql(path, "PRAGMA user_version = 2; CREATE TABLE garage_v2(car TEXT);");
    const std::string before = readBytes(path);
    WarningLog log;
    {
        auto s = PrefsStore::open(path, log.sink());
        ASSERT_EQ(log.messages.size(), 1u);
        EXPECT_NE(log.messages[0].find(path), std::string::npos) << log.messages[0];
        EXPECT_NE(log.messages[0].find("newer version"), std::string::npos) << log.messages[0];
        EXPECT_FALSE(s->durable());
        // What the player is shown: the same reason, naming the file.
        EXPECT_NE(s->notSavingReason().find(path), std::string::npos) << s->notSavingReason();
        EXPECT_NE(s->notSavingReason().find("newer version"), std::string::npos) << s->notSavingReason();
        EXPECT_EQ(s->getInt("int.12", -1), 12);
        s->setInt("int.12", 99);  // plays on in memory
        EXPECT_EQ(s->getInt("int.12", -1), 99);
    }
    EXPECT_EQ(readBytes(path), before);
    EXPECT_TRUE(asideFiles(dir.path(), "progress.db").empty());
    // Nothing is left beside it either.
    for (const char* side : {"-wal", "-shm", "-journal"}) EXPECT_FALSE(fs::exists(path + side)) << side;
    EXPECT_EQ(PrefsStore::open(path, [](const std::string&) {})->getInt("int.12", -1), 12);
}

// A folder, a FIFO or a socket at the store's path: one warning, play in memory, nothing moved.
TEST(PrefsStoreNotAFile, IsLeftWhereItIs) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        std::function<bool(const std::string&)> stillThere;
    };
    const Case cases[] = {
        {"folder",
         [](const std::string& p) {
             fs::create_directory(p);
             // The file inside shows that the folder was neither emptied nor replaced by a new
             // one. The temporary stream closes at the end of the statement, so the text is on
             // disk before the store opens.
             std::ofstream(p + "/inside.txt") << "keep me";
         },
         [](const std::string& p) { return readBytes(p + "/inside.txt") == "keep me"; }},
        {"fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         [](const std::string& p) { return fs::is_fifo(p); }},
        {"socket", [](const std::string& p) { test::makeSocketAt(p); },
         [](const std::string& p) { return fs::is_socket(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own directory, so nothing from one kind can be mistaken for a
        // leftover of the next.
        TempDir dir;
        const std::string path = dir.file("p.db");  // short: a socket path has a small limit
        c.make(path);
        WarningLog log;
        auto s = PrefsStore::open(path, log.sink());
        // ASSERT protects the index on the next line, and because it returns from the test, later
        // kinds are not tried after a failure.
        ASSERT_EQ(log.messages.size(), 1u);
        EXPECT_NE(log.messages[0].find(path), std::string::npos) << log.messages[0];
        EXPECT_FALSE(s->durable());
        s->setInt("k", 1);
        EXPECT_EQ(s->getInt("k"), 1);
        // Closed first, so that anything the store does on closing is covered by the two checks
        // below.
        s.reset();
        EXPECT_TRUE(c.stillThere(path));
        // The trailing dot keeps p.db itself from matching, so only names built by adding to it
        // count.
        EXPECT_TRUE(test::entriesStartingWith(dir.path(), "p.db.").empty());
    }
}

}  // namespace
}  // namespace revline
