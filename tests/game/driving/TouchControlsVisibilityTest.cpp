/*
 * Runs the touch-control visibility component in a real engine for each setting. Each case stores
 * the setting, runs one frame before any touch, optionally taps the screen, then checks whether
 * the controls object is active.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/settings/SettingsService.h"
#include "game/driving/TouchControlsVisibility.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace revline {
namespace {

// `setting` and `touched` are the inputs, and `shown` is the state expected at the end, after any
// finger has been lifted.
struct Case {
    TouchControls setting;
    bool touched;
    bool shown;
};

class TouchControlsShown : public ::testing::TestWithParam<Case> {};

TEST_P(TouchControlsShown, FollowTheSettingAndTheFirstTouch) {
    const Case& c = GetParam();
    test::TempContent content;
    auto engine = test::makeEngine(content);
    Settings s = engine->shared<SettingsService>().get();
    s.touchControls = c.setting;
    // The changed copy has no effect until it is handed back, and this happens before the first
    // frame so the component starts with it.
    engine->shared<SettingsService>().adopt(s);
    GameObject* buttons = engine->createObject("Controls");
    engine->createObject("HUD")->addComponent<TouchControlsVisibility>()->Controls = buttons;
    engine->frame(1.0f / 60);
    // Before any touch, On is the one setting that shows the buttons; Auto has to wait for a
    // finger.
    EXPECT_EQ(buttons->activeSelf(), c.setting == TouchControls::On);
    if (c.touched) {
        engine->input().touchBegin(1, {10, 10});
        engine->frame(1.0f / 60);
        // The finger is lifted before the last frame, so the Auto case proves that the buttons
        // stay once a touch has been seen.
        engine->input().touchEnd(1);
    }
    engine->frame(1.0f / 60);
    EXPECT_EQ(buttons->activeSelf(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, TouchControlsShown,
                         ::testing::Values(Case{TouchControls::Auto, false, false},
                                           Case{TouchControls::Auto, true, true}, Case{TouchControls::On, false, true},
                                           Case{TouchControls::Off, true, false}));

}  // namespace
}  // namespace revline
