/*
 * Checks how raw input becomes the actions of each player. Controls reads an Input through one
 * seat's bindings and devices, and Seats decides which devices and bindings each player gets. The
 * tests set keys by name, call beginFrame() and then ask Controls what is pressed, held or how
 * far. Changes made to the Input or the Seat afterwards show through a Controls that already
 * exists, while the tests build a new one once players are no longer held back.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/input/Seat.h"

namespace revline {
namespace {

TEST(ControlsTest, ActionsFollowTheirBindingsOnTheSeatsDevices) {
    Input input;
    Seat seat;
    // Built before any input or rebinding, and used to the end of the test: it has to follow later
    // changes to both objects.
    const Controls c(input, seat);
    input.setKey("w", true);
    input.setAnalog("pad left trigger", 0.25f);
    input.setKey("pad a", true);
    input.beginFrame();
    EXPECT_TRUE(c.pressed(Action::Throttle));
    EXPECT_FLOAT_EQ(c.value(Action::Brake), 0.25f);
    // The key gives a full throttle of 1 and the trigger a brake of 0.25, so drive() is 1 - 0.25 =
    // 0.75. Without the keyboard only the brake is left, which gives -0.25.
    EXPECT_FLOAT_EQ(c.drive(), 0.75f);
    EXPECT_TRUE(c.held(Action::Handbrake));

    seat.bindings.set(Action::Handbrake, InputDevice::Pad, 0, "pad b");
    EXPECT_FALSE(c.held(Action::Handbrake)) << "pad a is no longer the handbrake";
    seat.devices.keyboard = false;
    EXPECT_FLOAT_EQ(c.drive(), -0.25f) << "a seat without the keyboard ignores it";
    // The override replaces the devices and is not added to them: the trigger is still at 0.25,
    // yet drive() reads a full 1.
    input.setAxisOverride("Vertical", 1.0f);
    EXPECT_FLOAT_EQ(c.drive(), 1.0f) << "the runner's axis stands in";
    // Blocking wins over the override too. The axis is still set and the trigger still pulled, but
    // both read 0.
    input.setBlocked(&input, true);
    EXPECT_FLOAT_EQ(c.drive(), 0.0f);
    EXPECT_FLOAT_EQ(c.value(Action::Brake), 0.0f);
}

TEST(ControlsTest, SceneKeysAtTheirDefaultFollowTheActionOthersAreThatKey) {
    Input input;
    Seat seat;
    seat.bindings.set(Action::Lights, InputDevice::Keyboard, 0, "k");
    const Controls c(input, seat);
    struct Case {
        const char* sceneKey;
        const char* pressed;
        bool toggles;
    };
    // Lights is bound to "k" while its default is "l". A scene key of "l" equals the default, so
    // it follows the binding: "k" works and "l" does not. A scene key of "m" differs from it, so
    // it means the "m" key itself. The pad binding works beside either.
    const Case cases[] = {
        {"l", "k", true}, {"l", "l", false}, {"m", "m", true}, {"m", "k", false}, {"m", "pad x", true},
    };
    for (const Case& t : cases) {
        input.pressKeyOnce(t.pressed);
        input.beginFrame();
        EXPECT_EQ(c.pressed(Action::Lights, KeyCode{t.sceneKey}, "l"), t.toggles) << t.sceneKey << " / " << t.pressed;
        // One more frame lets the single press run out, so it cannot count in the next case.
        input.beginFrame();
    }
}

TEST(ControlsTest, PlayersHeldBackHearOnlyPause) {
    Input input;
    Seats seats;
    int holder = 0;
    // The address only tells who is holding the players back; the hold is lifted further down by
    // passing the same one.
    seats.holdBack(&holder, true);
    const Controls c(input, seats.player(0), seats.heldBack());
    for (const char* key : {"escape", "l", "r", "b", "backspace", "up"}) input.setKey(key, true);
    input.setAxisOverride("Horizontal", 1.0f);
    input.beginFrame();
    EXPECT_TRUE(c.pressed(Action::Pause));
    for (Action a : {Action::Lights, Action::ResetCar, Action::FrontCamera, Action::RestartLap, Action::Throttle}) {
        EXPECT_FALSE(c.pressed(a)) << actionInfo(a).name;
        // The form that takes a scene key must not be a way round the hold, even with "l" down.
        EXPECT_FALSE(c.held(a, KeyCode{"l"}, "l")) << actionInfo(a).name;
        EXPECT_FLOAT_EQ(c.value(a), 0.0f) << actionInfo(a).name;
    }
    EXPECT_FLOAT_EQ(c.steering(), 0.0f);
    seats.holdBack(&holder, false);
    EXPECT_FALSE(seats.heldBack());
    // No key was pressed again and no new frame begun, so Lights was down all along and only the
    // hold kept it silent.
    EXPECT_TRUE(Controls(input, seats.player(0), seats.heldBack()).pressed(Action::Lights));
}

}  // namespace
}  // namespace revline

namespace revline {
namespace {

// Two players at one machine: each seat's actions come from its own device alone.
TEST(SeatsTest, TwoPlayersEachDriveOnlyFromTheirOwnDevices) {
    Seats seats;
    Bindings mine = Bindings::defaults();
    // Moves the handbrake away from its default so the table can tell whose bindings a seat uses:
    // the gamepad seat answers to b and no longer to a, while the keyboard halves keep their own
    // handbrake keys.
    mine.set(Action::Handbrake, InputDevice::Pad, 0, "pad b");
    seats.setBindings(mine);
    struct Case {
        SeatDevices devices;
        const char* pressed;
        Action action;
        bool does;
    };
    const SeatDevices left = SeatDevices::keyboardHalf(KeyboardSide::Left);
    const SeatDevices right = SeatDevices::keyboardHalf(KeyboardSide::Right);
    const SeatDevices pad2 = SeatDevices::gamepad(2);
    // The binding says "pad b", but a seat on gamepad 2 hears it only as "pad2 b": neither another
    // pad's number nor the plain name reaches it.
    const Case cases[] = {
        {left, "w", Action::Throttle, true},
        {left, "up", Action::Throttle, false},
        {left, "space", Action::Handbrake, true},
        {left, "e", Action::FrontCamera, true},
        {left, "pad a", Action::Handbrake, false},
        {right, "up", Action::Throttle, true},
        {right, "w", Action::Throttle, false},
        {right, "right ctrl", Action::Handbrake, true},
        {right, "backspace", Action::RestartLap, true},
        {right, "space", Action::Handbrake, false},
        {pad2, "pad2 b", Action::Handbrake, true},
        {pad2, "pad1 b", Action::Handbrake, false},
        {pad2, "pad b", Action::Handbrake, false},
        {pad2, "w", Action::Throttle, false},
        {pad2, "pad2 a", Action::Handbrake, false},
        {pad2, "pad2 start", Action::Pause, true},
    };
    for (const Case& t : cases) {
        // Only player 0 is checked; the second seat just makes it a game for two. Each row has its
        // own Input, so no key stays down from the row before.
        seats.seat({t.devices, left});
        Input input;
        input.setKey(t.pressed, true);
        input.beginFrame();
        EXPECT_EQ(Controls(input, seats.player(0)).held(t.action), t.does) << deviceName(t.devices) << " " << t.pressed;
    }
}

TEST(SeatsTest, SeatsFollowThePlayersBindingsAndNobodyIsAtTheSeatsBeyond) {
    Seats seats;
    seats.seat({SeatDevices::gamepad(1), SeatDevices::keyboardHalf(KeyboardSide::Right)});
    Bindings mine = Bindings::defaults();
    mine.set(Action::Lights, InputDevice::Pad, 0, "pad left shoulder");
    // Set after the players are seated, so a gamepad seat already taken has to pick up the change.
    seats.setBindings(mine);
    EXPECT_EQ(seats.player(0).bindings, mine) << "a gamepad seat plays with the player's own bindings";
    EXPECT_EQ(seats.player(1).bindings, keyboardHalfBindings(KeyboardSide::Right)) << "a half keeps its keys";
    Input input;
    input.setKey("up", true);
    input.setKey("pad a", true);
    input.beginFrame();
    // Two are seated, so player(2) is past the end. The call still gives a seat to ask, one that
    // hears neither the key nor the pad.
    EXPECT_FALSE(Controls(input, seats.player(2)).held(Action::Throttle));
    EXPECT_FALSE(Controls(input, seats.player(2)).held(Action::Handbrake));
    // Player 1 on the right half holds "up", and one player is enough.
    EXPECT_TRUE(anyPlayerPressed(input, seats, Action::Throttle));

    seats.seat({SeatDevices::gamepad(1), SeatDevices::gamepad(2), SeatDevices::gamepad(3)});
    EXPECT_EQ(seats.count(), Seats::kMaxPlayers);
    // Back to one player, who gets the default devices and the bindings set above, not anything
    // left from the seats before.
    seats.seatOne();
    EXPECT_EQ(seats.count(), 1u);
    EXPECT_EQ(seats.player(0).devices, SeatDevices{});
    EXPECT_EQ(seats.player(0).bindings, mine);
}

// Every key a half plays with is its own: nothing the other half or the shared Escape does.
TEST(SeatsTest, KeyboardHalvesShareNoKeyButEscape) {
    const auto& left = keyboardHalfKeys(KeyboardSide::Left);
    const auto& right = keyboardHalfKeys(KeyboardSide::Right);
    for (const std::string& k : left) {
        EXPECT_TRUE(isKnownKeyName(k)) << k;
        EXPECT_EQ(std::count(right.begin(), right.end(), k), 0) << k << " is on both halves";
    }
    for (const std::string& k : right) EXPECT_TRUE(isKnownKeyName(k)) << k;
    for (const KeyboardSide side : {KeyboardSide::Left, KeyboardSide::Right}) {
        const Bindings b = keyboardHalfBindings(side);
        for (const ActionInfo& info : allActions()) {
            EXPECT_TRUE(b.of(info.action).pad.empty()) << info.name;
            for (const std::string& k : b.of(info.action).keys) {
                const auto& own = side == KeyboardSide::Left ? left : right;
                // Escape is the one key let through without being in the half's list. Any other
                // must be there exactly once, so a key listed twice fails as well.
                EXPECT_TRUE(k == "escape" || std::count(own.begin(), own.end(), k) == 1) << info.name << ": " << k;
            }
        }
    }
}

}  // namespace
}  // namespace revline
