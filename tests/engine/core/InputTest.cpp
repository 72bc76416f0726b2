/*
 * Drives Input with raw changes and checks what a frame then shows. Changes made through the set,
 * press and touch calls are taken up by beginFrame(), so the tests make changes, begin a frame and
 * then query. Blocking and capturing are different: they hide held buttons at once, without
 * waiting for the next frame. Keys and mouse buttons go through one shared table of cases, as the
 * same press rules hold for both.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Input.h"

namespace revline {
namespace {

// What a frame shows of one button: held, went down, went up.
struct Seen {
    bool held, down, up;
    bool operator==(const Seen&) const = default;
};

// Lets GoogleTest print a readable state when a comparison of two Seen values fails.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << "{held " << s.held << ", down " << s.down << ", up " << s.up << "}";
}

// Wraps one kind of button behind a setter and a reader, so the press cases need not know which
// they drive.
struct Device {
    const char* name;
    std::function<void(Input&, bool)> set;
    std::function<Seen(const Input&)> seen;
};

const Device devices[] = {
    {"key", [](Input& in, bool d) { in.setKey("space", d); },
     [](const Input& in) {
         return Seen{in.getKey("space"), in.getKeyDown("space"), in.getKeyUp("space")};
     }},
    {"mouse button", [](Input& in, bool d) { in.setMouseButton(0, d); },
     [](const Input& in) {
         return Seen{in.getMouseButton(0), in.getMouseButtonDown(0), in.getMouseButtonUp(0)};
     }},
};

constexpr Seen idle{false, false, false};
constexpr Seen pressed{true, true, false};
constexpr Seen heldOn{true, false, false};
constexpr Seen released{false, false, true};

// A frame can show one change of direction at most, so quick changes are spread over later frames.
// Down and up before frame 0 gives pressed on frame 0, released on frame 1 and idle on frame 2;
// two such taps take four frames before idle.
TEST(InputTest, EveryPressCountsOnceHoweverShort) {
    struct Case {
        const char* what;
        std::vector<std::vector<bool>> changesBeforeEachFrame;
        std::vector<Seen> frames;
    };
    const Case cases[] = {
        {"held across frames", {{true}, {}, {false}, {}}, {pressed, heldOn, released, idle}},
        {"down and up before one frame", {{true, false}, {}, {}}, {pressed, released, idle}},
        {"two taps before one frame",
         {{true, false, true, false}, {}, {}, {}, {}},
         {pressed, released, pressed, released, idle}},
        {"let go and pressed again before one frame",
         {{true}, {false, true}, {}, {false}},
         {pressed, released, pressed, released}},
    };
    for (const Device& device : devices) {
        for (const Case& c : cases) {
            Input input;
            for (std::size_t f = 0; f < c.frames.size(); ++f) {
                // A change list shorter than the frame list means no further changes.
                if (f < c.changesBeforeEachFrame.size())
                    for (bool down : c.changesBeforeEachFrame[f]) device.set(input, down);
                input.beginFrame();
                EXPECT_EQ(device.seen(input), c.frames[f]) << device.name << ", " << c.what << ", frame " << f;
            }
        }
    }
}

TEST(InputTest, ReleaseAllLetsGoOfHeldButtonsAndDropsUnseenPresses) {
    Input input;
    input.setKey("up", true);
    input.beginFrame();
    // No frame has begun since this press, so releaseAll() drops it, whereas "up" was already seen
    // as held and must show its release.
    input.setKey("left", true);
    input.releaseAll();
    input.beginFrame();
    EXPECT_TRUE(input.getKeyUp("up"));
    EXPECT_FALSE(input.getKey("left"));
    // The real key-up that follows a forgotten key changes nothing.
    input.setKey("up", false);
    input.beginFrame();
    EXPECT_FALSE(input.getKeyUp("up"));
    EXPECT_FALSE(input.getKey("up"));
}

TEST(InputTest, PressOnceIsOneFrameAndNothingWhileHeld) {
    Input input;
    input.pressKeyOnce("r");
    input.beginFrame();
    EXPECT_TRUE(input.getKeyDown("r"));
    input.beginFrame();
    EXPECT_TRUE(input.getKeyUp("r"));
    input.setKey("r", true);
    input.beginFrame();
    // The key is already held, so the single press adds neither a down nor an up, and the key
    // stays held.
    input.pressKeyOnce("r");
    input.beginFrame();
    EXPECT_TRUE(input.getKey("r"));
    EXPECT_FALSE(input.getKeyDown("r"));
    EXPECT_FALSE(input.getKeyUp("r"));
}

TEST(InputTest, BlockedInputShowsNothingAndPressesDuringItAreGone) {
    Input input;
    // Any address can serve as the holder of a block; here it is the input's own.
    input.setBlocked(&input, true);
    input.setKey("escape", true);
    input.setKey("escape", false);
    input.beginFrame();
    EXPECT_FALSE(input.getKeyDown("escape"));
    // A tap takes two frames to play out, so the block stays on for a second one and the release
    // passes unseen as well.
    input.beginFrame();
    input.setBlocked(&input, false);
    input.beginFrame();
    EXPECT_FALSE(input.getKeyDown("escape"));
    EXPECT_FALSE(input.getKeyUp("escape"));
}

TEST(InputTest, EachBlockIsItsHoldersAndReadingThroughChangesNone) {
    Input input;
    // Holders are told apart by address, so two variables of equal value still count as two
    // holders.
    const int advert = 0, loading = 0;
    input.setKey("return", true);
    input.beginFrame();
    input.setBlocked(&advert, true);
    input.setBlocked(&loading, true);
    input.setBlocked(&advert, false);
    EXPECT_TRUE(input.blocked());  // the loading screen still holds its block
    EXPECT_FALSE(input.getKey("return"));
    {
        // The scope ends the read-through before the checks below, which must see the block state
        // that remains afterwards.
        const Input::ReadThrough through(input);
        EXPECT_TRUE(input.getKey("return"));
        // What a click does meanwhile (the last overlay closed) stands once reading ends.
        input.setBlocked(&loading, false);
    }
    EXPECT_FALSE(input.blocked());
    EXPECT_TRUE(input.getKey("return"));
}

TEST(InputTest, CaptureHoldsEveryQueryBackAndHandsOverThePresses) {
    Input input;
    input.setKey("return", true);
    input.beginFrame();
    input.beginCapture();
    // Held back at once: what clicked the slot does nothing more, even read through a block.
    EXPECT_FALSE(input.getKey("return"));
    {
        const Input::ReadThrough through(input);
        EXPECT_FALSE(input.getKey("return"));
    }
    EXPECT_TRUE(input.captured().empty());
    input.pressKeyOnce("k");
    input.setKey("pad a", true);
    input.setMouseButton(0, true);
    input.beginFrame();
    // Presses are listed in the order they were made, and mouse button 0 appears as "mouse".
    EXPECT_EQ(input.captured(), (std::vector<std::string>{"k", "pad a", "mouse"}));
    EXPECT_FALSE(input.getKeyDown("k"));
    EXPECT_FALSE(input.getMouseButtonDown(0));
    input.endCapture();
    // The press that ended the wait stays hidden for the rest of its frame.
    EXPECT_FALSE(input.getKeyDown("k"));
    // endCapture() takes effect at the next beginFrame(), so the capture still counts as running
    // here.
    EXPECT_TRUE(input.capturing());
    input.beginFrame();
    EXPECT_FALSE(input.capturing());
    EXPECT_TRUE(input.captured().empty());
    EXPECT_TRUE(input.getKey("return"));
    EXPECT_TRUE(input.getKey("pad a"));
    // The button went down during the capture, so afterwards it reads as held without a fresh
    // down.
    EXPECT_FALSE(input.getKeyDown("pad a"));
}

// Touches follow the same rule as buttons: Began on one frame, Ended on the next, then removed
// from the list.
TEST(InputTest, TouchBegunAndEndedBeforeOneFrameIsSeen) {
    Input input;
    input.touchBegin(3, {10, 20});
    input.touchEnd(3);
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    input.beginFrame();
    EXPECT_EQ(input.touchCount(), 0);
}

}  // namespace
}  // namespace revline
