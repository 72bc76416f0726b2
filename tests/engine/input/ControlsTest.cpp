#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/input/Seat.h"

namespace revline {
namespace {

TEST(ControlsTest, ActionsFollowTheirBindingsOnTheSeatsDevices) {
    Input input;
    Seat seat;
    const Controls c(input, seat);
    input.setKey("w", true);
    input.setAnalog("pad left trigger", 0.25f);
    input.setKey("pad a", true);
    input.beginFrame();
    EXPECT_TRUE(c.pressed(Action::Throttle));
    EXPECT_FLOAT_EQ(c.value(Action::Brake), 0.25f);
    EXPECT_FLOAT_EQ(c.drive(), 0.75f);
    EXPECT_TRUE(c.held(Action::Handbrake));

    seat.bindings.set(Action::Handbrake, InputDevice::Pad, 0, "pad b");
    EXPECT_FALSE(c.held(Action::Handbrake)) << "pad a is no longer the handbrake";
    seat.devices.keyboard = false;
    EXPECT_FLOAT_EQ(c.drive(), -0.25f) << "a seat without the keyboard ignores it";
    input.setAxisOverride("Vertical", 1.0f);
    EXPECT_FLOAT_EQ(c.drive(), 1.0f) << "the runner's axis stands in";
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
    const Case cases[] = {
        {"l", "k", true}, {"l", "l", false}, {"m", "m", true}, {"m", "k", false}, {"m", "pad x", true},
    };
    for (const Case& t : cases) {
        input.pressKeyOnce(t.pressed);
        input.beginFrame();
        EXPECT_EQ(c.pressed(Action::Lights, KeyCode{t.sceneKey}, "l"), t.toggles) << t.sceneKey << " / " << t.pressed;
        input.beginFrame();
    }
}

}  // namespace
}  // namespace revline
