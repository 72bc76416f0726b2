/*
 * Checks that a batch of writes takes effect as a whole or not at all: on commit, on leaving the
 * scope without one, when nested and when the process is killed. The helpers come in pairs: seed
 * sets the starting values that expectSeed confirms, and change makes edits that expectChanged
 * confirms. Most tests run on both a file and memory, and reopen only the file. The crash test
 * forks a child for each kill point and inspects the file from the parent.
 */
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/LogWriteKiller.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace revline {
namespace {

using test::TempDir;
using test::WarningLog;

// A store holding a=1, b="old", gone=5.
void seed(PrefsStore& s) {
    s.setInt("a", 1);
    s.setString("b", "old");
    s.setInt("gone", 5);
}

void expectSeed(const PrefsStore& s) {
    // The default -1 is never stored here, so a missing key cannot pass for a value.
    EXPECT_EQ(s.getInt("a", -1), 1);
    EXPECT_EQ(s.getString("b"), "old");
    EXPECT_EQ(s.getInt("gone", -1), 5);
    EXPECT_FALSE(s.hasKey("new"));
}

// Changes every kind of entry: overwrite, retype, add, delete.
void change(PrefsStore& s) {
    s.setInt("a", 2);
    // Gives a string key a float value, so undoing the batch has to restore the type as well as
    // the contents.
    s.setFloat("b", 2.5f);
    s.setString("new", "n");
    s.deleteKey("gone");
}

void expectChanged(const PrefsStore& s) {
    EXPECT_EQ(s.getInt("a", -1), 2);
    EXPECT_EQ(s.getFloat("b", -1.0f), 2.5f);
    EXPECT_EQ(s.getString("new"), "n");
    EXPECT_FALSE(s.hasKey("gone"));
}

class PrefsStoreTransaction : public ::testing::TestWithParam<bool> {
protected:
    std::string path() const { return GetParam() ? dir_.file("progress.db") : ":memory:"; }
    bool onDisk() const { return GetParam(); }
    TempDir dir_;
    // Shared by all opens in a test, so the last check that it is empty covers the reopen too. As
    // a fixture member it outlives the stores in the test body.
    WarningLog log_;
};

TEST_P(PrefsStoreTransaction, CommitSavesEveryWriteAndReadsSeeThemAtOnce) {
    {
        auto s = PrefsStore::open(path(), log_.sink());
        seed(*s);
        // Declared after the store, so it is destroyed first and never refers to a closed store.
        PrefsStore::Transaction batch(*s);
        change(*s);
        // Writes must be readable before the commit, through the same store.
        expectChanged(*s);
        batch.commit();
        expectChanged(*s);
    }
    if (onDisk()) expectChanged(*PrefsStore::open(path(), log_.sink()));
    EXPECT_TRUE(log_.messages.empty());
}

TEST_P(PrefsStoreTransaction, EndingWithoutCommitPutsEverythingBack) {
    {
        auto s = PrefsStore::open(path(), log_.sink());
        seed(*s);
        {
            PrefsStore::Transaction batch(*s);
            change(*s);
            s->setInt("a", 3);  // a key touched twice goes back to its value before the batch
        }
        // The batch wrote 2 and then 3 to "a", yet it must return to 1: the value before the batch
        // counts, not the one before the last write.
        expectSeed(*s);
        {
            PrefsStore::Transaction batch(*s);
            // Clearing has to be undone as well, including keys that the batch never named one by
            // one.
            s->deleteAll();
            s->setInt("after-clear", 1);
            EXPECT_FALSE(s->hasKey("a"));
        }
        expectSeed(*s);
        EXPECT_FALSE(s->hasKey("after-clear"));
    }
    // Reads the file as well, because undoing the values in memory alone would leave the batch on
    // disk.
    if (onDisk()) expectSeed(*PrefsStore::open(path(), log_.sink()));
    EXPECT_TRUE(log_.messages.empty());
}

TEST_P(PrefsStoreTransaction, DeleteAllInsideACommittedBatch) {
    {
        auto s = PrefsStore::open(path(), log_.sink());
        seed(*s);
        PrefsStore::Transaction batch(*s);
        s->deleteAll();
        // Written after the clear in the same batch, so the file must end with "a" = 9 and without
        // the other seeded keys.
        s->setInt("a", 9);
        batch.commit();
    }
    if (!onDisk()) return;
    auto s = PrefsStore::open(path(), log_.sink());
    EXPECT_EQ(s->getInt("a", -1), 9);
    EXPECT_FALSE(s->hasKey("b"));
    EXPECT_FALSE(s->hasKey("gone"));
}

TEST_P(PrefsStoreTransaction, InnerBatchesJoinTheOuterOne) {
    auto s = PrefsStore::open(path(), log_.sink());
    seed(*s);
    {
        // Inner without commit: only its own change goes back.
        PrefsStore::Transaction outer(*s);
        s->setInt("a", 2);
        {
            PrefsStore::Transaction inner(*s);
            s->setString("b", "inner");
            // The outer batch has already set "a" to 2, so undoing the inner one must give 2 and
            // not the seeded 1.
            s->setInt("a", 7);
        }
        EXPECT_EQ(s->getInt("a"), 2);
        EXPECT_EQ(s->getString("b"), "old");
        outer.commit();
    }
    EXPECT_EQ(s->getInt("a"), 2);
    {
        // Inner committed, outer not: both go back, to the values before the outer batch.
        PrefsStore::Transaction outer(*s);
        {
            PrefsStore::Transaction inner(*s);
            s->setInt("a", 8);
            s->setString("b", "inner");
            // This hands the changes to the outer batch and does not make them final: "a" still
            // reads 8 below, but goes back once the outer one ends.
            inner.commit();
        }
        EXPECT_EQ(s->getInt("a"), 8);
    }
    // The value is 2 and not the seeded 1, because the first outer batch was committed.
    EXPECT_EQ(s->getInt("a"), 2);
    EXPECT_EQ(s->getString("b"), "old");
    {
        PrefsStore::Transaction outer(*s);
        // Destroyed before the outer batch, since locals go in reverse order; nested batches have
        // to end from the inside out.
        PrefsStore::Transaction inner(*s);
        s->setString("b", "both");
        inner.commit();
        outer.commit();
    }
    s.reset();
    if (onDisk()) {
        auto again = PrefsStore::open(path(), log_.sink());
        EXPECT_EQ(again->getInt("a"), 2);
        EXPECT_EQ(again->getString("b"), "both");
    }
}

INSTANTIATE_TEST_SUITE_P(FileAndMemory, PrefsStoreTransaction, ::testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("File") : std::string("Memory"); });

// Killed just before each write the commit makes to the store's files in turn: every kill leaves all
// of the batch or none of it, and the store opens without a warning.
TEST(PrefsStoreTransactionCrash, KillBeforeAnyWriteOfTheCommitKeepsAllOrNone) {
    TempDir dir;
    const std::string path = dir.file("progress.db");
    constexpr int kKeys = 200;  // spread over several pages, so the commit takes several writes
    auto key = [](int i) {
        std::string k = "k";
        k += std::to_string(i);
        return k;
    };
    auto text = [](int i, const char* v) {
        std::string t(60, 'x');
        // The index is part of the text, so a value saved under the wrong key is noticed: text(7,
        // "old") is "old7" followed by 60 letters.
        t.insert(0, v + std::to_string(i));
        return t;
    };
    {
        auto s = PrefsStore::open(path);
        for (int i = 0; i < kKeys; ++i) s->setString(key(i), text(i, "old"));
    }
    int none = 0, all = 0;
    bool finished = false;
    // Each round lets the child get one write further. The loop ends with the first child that is
    // not killed, and the bound of 1000 stops it if that never happens.
    for (long n = 1; !finished && n < 1000; ++n) {
        SCOPED_TRACE("killed before write " + std::to_string(n));
        // Empties the output buffers so that the child does not inherit a copy of pending text.
        std::fflush(nullptr);
        // The parent has no store open here, since each one is local to a block or a round; an
        // SQLite connection must not be carried across a fork.
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Installed in the child only, so the parent's own writes are never interrupted.
            test::LogWriteKiller::install(n);
            // Any warning ends the child with status 3, and a store that stopped saving gives 4;
            // the parent accepts neither.
            auto s = PrefsStore::open(path, [](const std::string&) { ::_exit(3); });
            PrefsStore::Transaction batch(*s);
            for (int i = 0; i < kKeys; ++i) s->setString(key(i), text(i, "new"));
            batch.commit();
            // Read now because the store is gone after the reset. The child then leaves through
            // _exit, so the destructor of the batch does not run on a closed store.
            const bool saved = s->durable();
            s.reset();  // closing merges the log into the database: more writes to kill before
            ::_exit(saved ? 0 : 4);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ||
                    (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << "status " << status;
        // A normal exit means that n is beyond the last write, so every kill point has been tried.
        finished = WIFEXITED(status);

        WarningLog log;
        auto s = PrefsStore::open(path, log.sink());
        EXPECT_TRUE(log.messages.empty()) << log.messages.front();
        int fresh = 0;
        // Each match adds 1, so the sum is 0 or 200 when the batch was kept whole; anything
        // between means it was split.
        for (int i = 0; i < kKeys; ++i) fresh += s->getString(key(i)) == text(i, "new");
        EXPECT_TRUE(fresh == 0 || fresh == kKeys) << fresh << " of " << kKeys << " saved";
        (fresh == 0 ? none : all) += 1;
        // After a kill that saved nothing the old values are still there, so only a full save
        // needs resetting.
        if (fresh == kKeys) {
            // Back to the old values for the next kill.
            PrefsStore::Transaction batch(*s);
            for (int i = 0; i < kKeys; ++i) s->setString(key(i), text(i, "old"));
            batch.commit();
        }
    }
    EXPECT_TRUE(finished);
    // Guards the test itself: with fewer kills before the commit took hold, it would say little
    // about a partly written batch.
    EXPECT_GE(none, 3) << "the commit should take several writes";
    EXPECT_GE(all, 1);
    // The last round was not a kill and counts among the full saves, hence the subtractions: 5
    // none and 3 all make 8 rounds, 7 kills and 2 kills that kept all.
    std::printf("kills before each of %d writes: %d kept none, %d kept all\n", none + all - 1, none, all - 1);
}

}  // namespace
}  // namespace revline
