/*
 * Puts damaged, foreign or planted files where a store is expected and checks what
 * PrefsStore::open makes of them. A damaged file has to be moved aside byte for byte with one
 * warning and replaced by a store that works and reopens silently. The parametrised test draws its
 * cases from damages(), whose makers write the bad file and return the bytes to look for in the
 * aside copy. The remaining tests cover empty files, symbolic links, leftover logs, single bad
 * rows and random byte damage.
 */
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace revline {
namespace {

namespace fs = std::filesystem;
using test::asideFiles;
using test::readBytes;
using test::runSql;
using test::TempDir;
using test::WarningLog;
using test::writeBytes;

using test::makeRealStore;

// The seed fixes the bytes, so a case gets the same garbage on each run.
std::string garbage(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng());
    return s;
}

struct Damage {
    const char* name;
    // Puts something bad at `path`; returns the bytes the aside copy must keep.
    std::function<std::string(const std::string& path, const TempDir& dir)> make;
};

std::vector<Damage> damages() {
    return {
        {"garbage",
         [](const std::string& p, const TempDir&) {
             std::string b = garbage(10000, 1);
             writeBytes(p, b);
             return b;
         }},
        {"valid_header_then_garbage",
         [](const std::string& p, const TempDir&) {
             // The length 16 takes in the literal's terminating NUL, which belongs to sqlite's
             // file signature; 15 characters alone would not match it.
             std::string b = std::string("SQLite format 3", 16) + garbage(8192, 2);
             writeBytes(p, b);
             return b;
         }},
        {"truncated_real_store",
         [](const std::string& p, const TempDir& d) {
             const std::string full = makeRealStore(d.file("source.db"));
             std::string b = full.substr(0, full.size() / 2);
             writeBytes(p, b);
             return b;
         }},
        {"real_store_cut_inside_header",
         [](const std::string& p, const TempDir& d) {
             // sqlite's header is 100 bytes long, so 60 bytes keep the signature but end before
             // the header does.
             std::string b = makeRealStore(d.file("source.db")).substr(0, 60);
             writeBytes(p, b);
             return b;
         }},
        {"real_store_with_scrambled_pages",
         [](const std::string& p, const TempDir& d) {
             std::string b = makeRealStore(d.file("source.db"));
             // The first 4096 bytes stay, so the header is intact and the damage shows only
             // further in. The store must be larger than 4096 bytes, or the subtraction would wrap
             // around.
             const std::string junk = garbage(b.size() - 4096, 3);
             b.replace(4096, junk.size(), junk);
             writeBytes(p, b);
             return b;
         }},
        {"other_schema",
         [](const std::string& p, const TempDir&) {
             // A sound sqlite file of some other program: it opens without error, so only a look
             // at its tables can tell that it is no store.
             runSql(p, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
             return readBytes(p);
         }},
        {"prefs_table_with_other_columns",
         [](const std::string& p, const TempDir&) {
             // The table has the right name but no type column. Its key 'a' is the one the test
             // later looks up, to see that nothing was carried over.
             runSql(p, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES('a', 1);");
             return readBytes(p);
         }},
        {"prefs_table_keyed_on_two_columns",
         [](const std::string& p, const TempDir&) {
             // With this primary key one key could have several rows, one for each type, so the
             // columns alone are not enough to accept a table.
             runSql(p,
                    "CREATE TABLE prefs(key TEXT, type INTEGER, value, PRIMARY KEY(key, type));"
                    "INSERT INTO prefs VALUES('a', 0, 1);");
             return readBytes(p);
         }},
        {"empty_database",
         [](const std::string& p, const TempDir&) {
             // Setting the number makes sqlite write a header, so the file has content but no
             // tables. Without it the file would stay at zero bytes, which is a different case
             // tested below.
             runSql(p, "PRAGMA user_version = 1;");
             return readBytes(p);
         }},
    };
}

class PrefsStoreDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(PrefsStoreDamage, MovedAsideOnceAndReplacedByAWorkingStore) {
    TempDir dir;
    const std::string path = dir.file("progress.db");
    // The bytes are taken before the store opens the file, since open is what moves it.
    const std::string original = GetParam().make(path, dir);

    WarningLog log;
    {
        auto s = PrefsStore::open(path, log.sink());
        // Fatal on a mismatch, because the next line indexes the first message.
        ASSERT_EQ(log.messages.size(), 1u);
        EXPECT_NE(log.messages[0].find(path), std::string::npos) << log.messages[0];
        EXPECT_TRUE(s->durable());
        // Some of the planted databases hold a row with this key; the replacement must start
        // empty.
        EXPECT_FALSE(s->hasKey("a"));
        s->setInt("after", 11);
        EXPECT_EQ(s->getInt("after"), 11);
    }

    const auto aside = asideFiles(dir.path(), "progress.db");
    ASSERT_EQ(aside.size(), 1u);
    // Comparing all bytes shows that the damaged file was kept whole, not repaired or rewritten on
    // the way.
    EXPECT_EQ(readBytes(aside[0].string()), original);

    // The fresh store is clean and kept the write.
    WarningLog again;
    // Opened after the first store has gone out of scope, so the value has to come from the file.
    auto s = PrefsStore::open(path, again.sink());
    EXPECT_TRUE(again.messages.empty()) << again.messages[0];
    EXPECT_EQ(s->getInt("after"), 11);
}

// These names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, PrefsStoreDamage, ::testing::ValuesIn(damages()),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty file is no damaged store but none yet (the lock makes one where there is nothing): it
// becomes the store, in place, without a word.
TEST(PrefsStoreEmptyFile, BecomesAStoreInPlaceSilently) {
    TempDir dir;
    const std::string path = dir.file("progress.db");
    writeBytes(path, "");
    // The inode number tells a file filled in place from a new one put under the same name.
    const auto inode = [&] {
        struct stat st {};
        ::stat(path.c_str(), &st);
        return st.st_ino;
    };
    const auto before = inode();
    WarningLog log;
    // The temporary store is destroyed at the end of this statement, so the file is closed before
    // the checks.
    PrefsStore::open(path, log.sink())->setInt("x", 3);
    EXPECT_TRUE(log.messages.empty()) << log.messages[0];
    EXPECT_EQ(inode(), before);
    EXPECT_TRUE(asideFiles(dir.path(), "progress.db").empty());
    WarningLog again;
    EXPECT_EQ(PrefsStore::open(path, again.sink())->getInt("x"), 3);
    EXPECT_TRUE(again.messages.empty()) << again.messages[0];
}

// What is planted at the store's names is never written through: a link at a side file's name is
// set aside before sqlite could write its log over the target, and a store name linking to a
// player's document is not taken for a damaged store and emptied.
TEST(PrefsStorePlantedLinks, AreNeverWrittenThrough) {
    struct Case {
        const char* what;
        std::string at;  // the name the link is planted at, beside progress.db
        // Whether the store still saves to disk once the link has been dealt with.
        bool durable;
    };
    const Case cases[] = {{"log", "progress.db-wal", true},
                          {"index", "progress.db-shm", true},
                          {"journal", "progress.db-journal", true},
                          {"the store itself", "progress.db", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.file("progress.db");
        // The side file cases need a real store with a value to keep. In the last case the name
        // must stay free, or the link could not be created there.
        if (c.at != "progress.db") PrefsStore::open(path)->setInt("kept", 4);
        writeBytes(dir.file("notes.txt"), "a player's notes");
        fs::create_symlink(dir.file("notes.txt"), dir.file(c.at));
        WarningLog log;
        {
            auto s = PrefsStore::open(path, log.sink());
            ASSERT_EQ(log.messages.size(), 1u);
            EXPECT_NE(log.messages[0].find(dir.file(c.at)), std::string::npos) << log.messages[0];
            EXPECT_EQ(s->durable(), c.durable) << log.messages[0];
            // Gives the store plenty of chances to write through the link, if it were still in
            // place.
            for (int i = 0; i < 50; ++i) s->setInt(std::to_string(i), i);
            // A link at a side file's name costs no data, so 4 is still there. With the store's
            // own name linked, nothing was stored before and getInt gives 0.
            EXPECT_EQ(s->getInt("kept"), c.durable ? 4 : 0);
        }
        EXPECT_EQ(readBytes(dir.file("notes.txt")), "a player's notes");
        // A store that was not durable kept its values in memory, so key 49 is gone after
        // reopening.
        EXPECT_EQ(PrefsStore::open(path)->getInt("49"), c.durable ? 49 : 0);
    }
}

TEST(PrefsStoreDamageLogs, SideFilesMoveWithTheDamagedFile) {
    TempDir dir;
    const std::string path = dir.file("progress.db");
    const std::string main = garbage(5000, 4), wal = garbage(3000, 5);
    writeBytes(path, main);
    // The log is garbage too, yet the pair must produce one warning, not two.
    writeBytes(path + "-wal", wal);
    WarningLog log;
    PrefsStore::open(path, log.sink())->setInt("x", 1);
    EXPECT_EQ(log.messages.size(), 1u);
    const auto aside = asideFiles(dir.path(), "progress.db");
    ASSERT_EQ(aside.size(), 1u);
    const std::string base = aside[0].string();
    EXPECT_EQ(readBytes(base), main);
    // The log takes the aside file's name plus -wal, so the two still belong together by name and
    // no old log is left beside the new database.
    EXPECT_EQ(readBytes(base + "-wal"), wal);
}

TEST(PrefsStoreDamageLogs, LeftoverLogWithoutDatabaseIsNotReplayed) {
    TempDir dir;
    const std::string path = dir.file("progress.db");
    // A log from another store, left behind without its database file.
    {
        auto other = PrefsStore::open(dir.file("other.db"));
        other->setInt("foreign", 1);
        // Copied while the other store is still open, because sqlite removes the log when the last
        // connection closes properly.
        fs::copy_file(dir.file("other.db-wal"), path + "-wal");
    }
    WarningLog log;
    auto s = PrefsStore::open(path, log.sink());
    EXPECT_EQ(log.messages.size(), 1u);
    // The copied log holds this key, so finding it would mean that another store's writes had been
    // applied here.
    EXPECT_FALSE(s->hasKey("foreign"));
    s->setInt("mine", 2);
    // Closes the store first; a plain assignment would open the second one while the first was
    // still open.
    s.reset();
    WarningLog again;
    s = PrefsStore::open(path, again.sink());
    EXPECT_TRUE(again.messages.empty());
    EXPECT_EQ(s->getInt("mine"), 2);
}

TEST(PrefsStoreDamageLogs, RepeatedDamageNeverOverwritesAnEarlierAsideFile) {
    TempDir dir;
    const std::string path = dir.file("progress.db");
    for (unsigned i = 0; i < 3; ++i) {
        writeBytes(path, garbage(2000, 10 + i));
        // The returned store is dropped at once, so the file is closed before the next round
        // overwrites it.
        PrefsStore::open(path, [](const std::string&) {});
    }
    // One aside file for each round: a name used twice would leave fewer than three.
    EXPECT_EQ(asideFiles(dir.path(), "progress.db").size(), 3u);
}

TEST(PrefsStoreDamageRows, MalformedRowsAreSetAsideAndGoodOnesKept) {
    TempDir dir;
    const std::string path = dir.file("progress.db");
    {
        auto s = PrefsStore::open(path);
        s->setInt("good.int", 5);
        s->setFloat("good.float", -0.0f);
        s->setString("good.str", "x");
    }
    // Four ways for a row to be wrong: an unknown type number, text under the int type,
    // 4294967296, which is 2^32 and would become 0 if cut to 32 bits, and a float row that holds a
    // real number.
    runSql(path,
           "INSERT INTO prefs VALUES('bad.type', 9, 1);"
           "INSERT INTO prefs VALUES('bad.int', 0, 'text');"
           "INSERT INTO prefs VALUES('bad.range', 0, 4294967296);"
           "INSERT INTO prefs VALUES('bad.float', 1, 2.5);");
    // Taken after the bad rows went in, so the aside copy must hold the good and the bad ones
    // together.
    const std::string original = readBytes(path);
    WarningLog log;
    {
        auto s = PrefsStore::open(path, log.sink());
        ASSERT_EQ(log.messages.size(), 1u);
        EXPECT_NE(log.messages[0].find(path), std::string::npos);
        EXPECT_EQ(s->getInt("good.int"), 5);
        // Bad rows count as absent; they are not turned into a default or a converted value.
        for (const char* k : {"bad.type", "bad.int", "bad.range", "bad.float"}) EXPECT_FALSE(s->hasKey(k)) << k;
    }
    const auto aside = asideFiles(dir.path(), "progress.db");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(aside[0].string()), original);

    WarningLog again;
    auto s = PrefsStore::open(path, again.sink());
    EXPECT_TRUE(again.messages.empty());
    EXPECT_EQ(s->getInt("good.int"), 5);
    // 0x80000000 is the sign bit alone, which is -0.0f. A comparison with == would accept plain
    // zero as well, and the default 1.0f shows up if the key is missing.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(s->getFloat("good.float", 1.0f)), 0x80000000u);
    EXPECT_EQ(s->getString("good.str"), "x");
    EXPECT_EQ(s->typeOf("bad.type"), std::nullopt);
}

// The file's format number (user_version), as stored in its header.
std::int32_t formatNumber(const std::string& bytes) {
    // The number takes bytes 60 to 63, so a shorter file has none and counts as 0.
    if (bytes.size() < 64) return 0;
    std::uint32_t v = 0;
    // Big-endian, highest byte first: 0, 0, 1, 2 gives 258. The cast to unsigned char stops bytes
    // above 127 from being sign-extended into the higher bits.
    for (int i = 60; i < 64; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    return static_cast<std::int32_t>(v);
}

// Random damage to a real store: whatever the bytes, open never crashes, warns at most once, and
// leaves a store that works and reopens cleanly.
TEST(PrefsStoreDamageFuzz, RandomByteDamageIsSurvived) {
    TempDir dir;
    const std::string pristine = makeRealStore(dir.file("source.db"));
    std::mt19937 rng(20240611);
    const std::string path = dir.file("progress.db");
    for (int round = 0; round < 150; ++round) {
        std::string bytes = pristine;
        // One to eight hits. A hit may write the value that was already there, so a round can
        // leave the file undamaged.
        const int hits = 1 + static_cast<int>(rng() % 8);
        for (int h = 0; h < hits; ++h) {
            // Favour the header and the first pages, where sqlite keeps its bookkeeping.
            const std::size_t span = rng() % 2 ? 512 : bytes.size();
            bytes[rng() % span] = static_cast<char>(rng());
        }
        // About one round in four also cuts the file, to any length from 0 up to one byte short.
        if (rng() % 4 == 0) bytes.resize(rng() % bytes.size());
        // Clears aside files and side files of the previous round, so that each round starts with
        // the damaged file alone and the source store.
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (e.path().filename() != "source.db") fs::remove_all(e.path());
        writeBytes(path, bytes);

        WarningLog log;
        {
            auto s = PrefsStore::open(path, log.sink());
            // No warning is fine as well, since a changed byte may lie where it does no harm.
            ASSERT_LE(log.messages.size(), 1u) << "round " << round;
            // The values do not matter here, as damage may have changed them; the reads only have
            // to return.
            for (int i = 0; i < 300; i += 37) (void)s->getInt("int." + std::to_string(i));
            s->setString("probe", "ok");
            ASSERT_EQ(s->getString("probe"), "ok");
            // Damage to the format number can make an intact file claim a newer version: read only.
            if (!s->durable() && !log.messages.empty() && log.messages[0].find("newer version") != std::string::npos &&
                formatNumber(bytes) > 1)
                continue;
            // In all other cases the store must be durable. The read-only case has left the round
            // already, because its probe was not written to the file and could not be found on
            // reopening.
            ASSERT_TRUE(s->durable()) << "round " << round << ": " << (log.messages.empty() ? "" : log.messages.back());
        }
        WarningLog again;
        auto s = PrefsStore::open(path, again.sink());
        ASSERT_TRUE(again.messages.empty()) << "round " << round << ": " << again.messages[0];
        ASSERT_EQ(s->getString("probe"), "ok") << "round " << round;
    }
}

}  // namespace
}  // namespace revline
