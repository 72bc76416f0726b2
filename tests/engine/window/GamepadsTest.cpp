/*
 * Checks how the state of several controllers is merged into one Input. A change on a controller
 * shows under a name with its number, such as "pad1 a", and under a shared name, such as "pad a",
 * that combines the controllers. Each test changes the pads first and then calls frame(), and
 * reads held, pressed and released states after that.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/window/Gamepad.h"

namespace revline {
namespace {

class GamepadsTest : public ::testing::Test {
protected:
    void frame() { input_.beginFrame(); }
    Input input_;
    // Built from input_, so it must stay declared below it: members are constructed in declaration
    // order.
    Gamepads pads_{input_};
};

// A player's seat reads its own controller's inputs; the menus read every controller's.
TEST_F(GamepadsTest, EachControllerHoldsInputsOfItsOwnAndTheSharedOnesWhileAnyHolds) {
    pads_.pad(1).setButton(PadButton::A, true);
    pads_.pad(2).setButton(PadButton::A, true);
    frame();
    EXPECT_TRUE(input_.getKey("pad1 a"));
    EXPECT_TRUE(input_.getKey("pad2 a"));
    EXPECT_TRUE(input_.getKeyDown("pad a"));
    pads_.pad(1).setButton(PadButton::A, false);
    frame();
    EXPECT_FALSE(input_.getKey("pad1 a"));
    EXPECT_TRUE(input_.getKey("pad a")) << "gamepad 2 still holds it";
    // The shared input reports its release only when the last holder lets go, which is the next
    // step.
    EXPECT_FALSE(input_.getKeyUp("pad a"));
    pads_.pad(2).setButton(PadButton::A, false);
    frame();
    EXPECT_TRUE(input_.getKeyUp("pad a"));
}

TEST_F(GamepadsTest, SharedAnalogInputsTakeTheStrongestPushAndOwnOnesStayApart) {
    pads_.pad(1).setAxis(PadAxis::RightTrigger, 0.3f);
    pads_.pad(2).setAxis(PadAxis::RightTrigger, 1.0f);
    pads_.pad(2).setAxis(PadAxis::LeftX, -1.0f);
    frame();
    // The value fits a dead zone of 0.05 with the rest stretched to 0..1: (0.3 - 0.05) / 0.95 =
    // 0.263. The fallback of -1 makes a missing input fail.
    EXPECT_NEAR(input_.analog("pad1 right trigger").value_or(-1), 0.263f, 1e-3f);  // past the dead zone
    EXPECT_NEAR(input_.analog("pad2 right trigger").value_or(-1), 1.0f, 1e-3f);
    EXPECT_NEAR(input_.analog("pad right trigger").value_or(-1), 1.0f, 1e-3f);
    EXPECT_TRUE(input_.getKey("pad2 right trigger"));
    // A push of 0.263 shows as an analog value but is too weak to count as a held key.
    EXPECT_FALSE(input_.getKey("pad1 right trigger"));
    EXPECT_NEAR(input_.getAxis("Horizontal"), -1.0f, 1e-3f);
    EXPECT_EQ(input_.analog("pad1 stick left").value_or(0), 0.0f);
    pads_.pad(2).setAxis(PadAxis::RightTrigger, 0.0f);
    frame();
    EXPECT_NEAR(input_.analog("pad right trigger").value_or(-1), 0.263f, 1e-3f) << "gamepad 1's push is left";
}

TEST_F(GamepadsTest, PullingOneOutLetsGoOfItsInputsAlone) {
    pads_.setConnected(1, true);
    pads_.setConnected(2, true);
    pads_.pad(1).setAxis(PadAxis::LeftX, 1.0f);
    pads_.pad(2).setButton(PadButton::X, true);
    frame();
    EXPECT_EQ(input_.padsConnected(), 2);
    // The stick is still at full right here, so the unplugging itself has to centre it.
    pads_.setConnected(1, false);
    frame();
    EXPECT_FALSE(input_.padConnected(1));
    EXPECT_TRUE(input_.padConnected(2));
    EXPECT_EQ(input_.getAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(input_.getKey("pad1 stick right"));
    EXPECT_TRUE(input_.getKey("pad2 x"));
}

TEST_F(GamepadsTest, ATapIsDownForOneFrameOnTheControllerAndShared) {
    // No release is sent: the tap has to end by itself at the second frame.
    pads_.tap(2, PadButton::Start);
    frame();
    EXPECT_TRUE(input_.getKeyDown("pad2 start"));
    EXPECT_TRUE(input_.getKeyDown("pad start"));
    EXPECT_FALSE(input_.getKey("pad1 start"));
    EXPECT_EQ(input_.lastDevice(), InputDevice::Pad);
    frame();
    EXPECT_FALSE(input_.getKey("pad2 start"));
}

}  // namespace
}  // namespace revline
