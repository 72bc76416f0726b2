// Every purchase killed just before each of its writes to the store's files in turn: the store then
// holds the whole purchase or none of it, a purchase that returned is never lost, and the store
// opens without a warning.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/app/hardening/PurchaseFaults.h"

namespace revline {
namespace {

using namespace hardening;

class PurchaseFaults : public ::testing::TestWithParam<Purchase> {};

TEST_P(PurchaseFaults, KillBeforeEveryWriteLeavesAllOrNothing) {
    const Purchase& p = GetParam();
    ScratchDir dir;
    const std::string path = dir.file("progress.db");
    const std::string script = dir.write("purchase.rls", scriptOf(p));
    const Entries balances = balancesFor({p});
    int kills = 0, none = 0, whole = 0;
    bool finished = false;
    for (long n = 1; !finished && n < 500; ++n) {
        SCOPED_TRACE("killed before store write " + std::to_string(n));
        resetStore(path, balances);
        const PlayResult r = playKilledAt(path, script, n);
        ASSERT_TRUE(r.killed || r.exited) << r.out;
        finished = r.exited;
        kills += r.killed;

        std::vector<std::string> warnings;
        auto s = PrefsStore::open(path, [&](const std::string& w) { warnings.push_back(w); });
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        const Outcome o = judge(*s, {p}, balances, returnedPurchases(r.out));
        EXPECT_EQ(o.half + o.lost, 0) << o.detail;
        (o.bought.empty() ? none : whole) += 1;
    }
    EXPECT_TRUE(finished) << "never ran to the end";
    EXPECT_GE(none, 1);
    EXPECT_GE(whole, 1);
    std::printf("%s: %d kills, %d left nothing bought, %d the whole purchase\n", p.name.c_str(), kills, none,
                whole - 1);
}

INSTANTIATE_TEST_SUITE_P(Purchases, PurchaseFaults, ::testing::ValuesIn(purchases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace revline
