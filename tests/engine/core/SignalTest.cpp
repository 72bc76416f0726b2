/*
 * Drives Signal with listeners that write what they hear into a vector, so the checks compare
 * exact call order and not just a count. The tests end a Connection by disconnect, by leaving
 * scope, by moving it and by the signal dying first, then change the connections while an emit is
 * still running.
 */
#include "engine/core/Signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace revline {
namespace {

TEST(Signal, CallsEveryConnectionInOrderUntilItsConnectionIsDropped) {
    Signal<int, const std::string&> signal;
    std::vector<std::string> heard;
    Connection a = signal.connect([&](int n, const std::string& s) { heard.push_back("a" + s + std::to_string(n)); });
    {
        Connection b =
            signal.connect([&](int n, const std::string& s) { heard.push_back("b" + s + std::to_string(n)); });
        signal.emit(1, ":");
        EXPECT_EQ(signal.connectionCount(), 2u);
    }
    // b's Connection ended with its block, so only a hears 2. After the disconnect below, 3
    // reaches nobody, and "a:2" is the last entry.
    signal.emit(2, ":");
    a.disconnect();
    EXPECT_FALSE(a.connected());
    signal.emit(3, ":");
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1", "b:1", "a:2"}));
    EXPECT_EQ(signal.connectionCount(), 0u);
}

TEST(Signal, EitherSideMayGoFirst) {
    Connection kept;
    {
        Signal<> signal;
        kept = signal.connect([] {});
        EXPECT_TRUE(kept.connected());
    }
    EXPECT_FALSE(kept.connected());
    kept.disconnect();  // nothing left to tell

    Signal<> signal;
    int calls = 0;
    {
        // Declared outside the inner block so that it outlives first. The emit after the move
        // still counts one call; once moved leaves scope, the next emit adds none.
        Connection moved;
        {
            Connection first = signal.connect([&] { ++calls; });
            moved = std::move(first);
        }  // the moved-from one ends nothing
        signal.emit();
    }
    signal.emit();
    EXPECT_EQ(calls, 1);
}

// Listeners 0..2 are connected; while listener `acting` is called it disconnects the ones named
// and may connect a new one.
struct ChangeDuringEmit {
    int acting;
    std::vector<int> disconnects;
    bool connectsOne;
    std::vector<int> firstEmit;
    std::vector<int> secondEmit;
};

class SignalChangedWhileEmitting : public testing::TestWithParam<ChangeDuringEmit> {};

TEST_P(SignalChangedWhileEmitting, GivesTheOldListenersThisEmitAndTheNewOnesTheNext) {
    const ChangeDuringEmit& c = GetParam();
    Signal<> signal;
    std::vector<int> heard;
    // Slots 0 to 2 hold the starting listeners and slot 3 the one connected during an emit.
    std::vector<Connection> connections(4);
    for (int i = 0; i < 3; ++i) {
        connections[static_cast<size_t>(i)] = signal.connect([&, i] {
            heard.push_back(i);
            if (i != c.acting) return;
            for (int d : c.disconnects) connections[static_cast<size_t>(d)].disconnect();
            // The acting listener runs again in the second emit if it is still connected; this
            // check keeps it from connecting another one then.
            if (c.connectsOne && !connections[3].connected())
                connections[3] = signal.connect([&] { heard.push_back(3); });
        });
    }
    signal.emit();
    EXPECT_EQ(heard, c.firstEmit);
    heard.clear();
    signal.emit();
    EXPECT_EQ(heard, c.secondEmit);
}

// In the last case listener 0 drops 1 and connects 3: the first emit gives 0, 2, and 3 is heard
// only from the second, after 0 and 2.
INSTANTIATE_TEST_SUITE_P(Cases, SignalChangedWhileEmitting,
                         testing::Values(ChangeDuringEmit{0, {0}, false, {0, 1, 2}, {1, 2}},  // itself
                                         ChangeDuringEmit{0, {2}, false, {0, 1}, {0, 1}},  // a later one
                                         ChangeDuringEmit{2, {0}, false, {0, 1, 2}, {1, 2}},  // an earlier one
                                         ChangeDuringEmit{1, {0, 1, 2}, false, {0, 1}, {}},  // all of them
                                         ChangeDuringEmit{1, {}, true, {0, 1, 2}, {0, 1, 2, 3}},
                                         ChangeDuringEmit{0, {1}, true, {0, 2}, {0, 2, 3}}));

TEST(Signal, AnEmitFromInsideAListenerReachesEveryoneAndPrunesOnlyAtTheEnd) {
    Signal<int> signal;
    std::vector<int> heard;
    Connection once;
    // emit(1) records 1, drops once, then the nested emit(2) records 2. The n == 1 test stops the
    // recursion there. If once were still called, 11 or 12 would show up in heard.
    Connection inner = signal.connect([&](int n) {
        heard.push_back(n);
        if (n == 1) {
            once.disconnect();
            signal.emit(2);
        }
    });
    once = signal.connect([&](int n) { heard.push_back(10 + n); });
    signal.emit(1);
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    EXPECT_EQ(signal.connectionCount(), 1u);
}

}  // namespace
}  // namespace revline
