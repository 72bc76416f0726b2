#include "engine/ui/UiEventSystem.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/engine/ui/UiTestScreen.h"

namespace revline {
namespace {

using test::UiTestScreen;

// The button sits at (100, 100), 100 x 40.
TEST(UiEventSystemTest, APressAndReleaseOnTheSameInteractableControlClicksItOnce) {
    struct Case {
        const char* what;
        glm::vec2 pressAt, releaseAt;
        bool interactable;
        int clicks;
    };
    const Case cases[] = {
        {"pressed and released on it", {150, 120}, {150, 120}, true, 1},
        {"moved about on it while held", {110, 105}, {190, 135}, true, 1},
        {"let go off it", {150, 120}, {600, 600}, true, 0},
        {"pressed off it, let go on it", {600, 600}, {150, 120}, true, 0},
        {"greyed", {150, 120}, {150, 120}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiTestScreen ui;
        int clicks = 0;
        ui.button("Go", ui.canvas("Menu"), 100, 100, clicks)->interactable = c.interactable;
        ui.mouseTo(c.pressAt.x, c.pressAt.y);
        ui.mouseButton(true);
        ui.mouseTo(c.releaseAt.x, c.releaseAt.y);
        EXPECT_EQ(clicks, 0) << "nothing happens before the button is let go";
        ui.mouseButton(false);
        ui.frame();
        EXPECT_EQ(clicks, c.clicks);
    }
}

// What is drawn on top takes the pointer: an image marked as a raycast target over a button
// swallows the press (and tells the world under the UI to leave the drag alone); one that is not
// lets it through.
TEST(UiEventSystemTest, TheTopmostWidgetTakesThePointer) {
    for (const bool blocks : {true, false}) {
        SCOPED_TRACE(blocks ? "a blocking image" : "a see-through image");
        UiTestScreen ui;
        int clicks = 0;
        GameObject* menu = ui.canvas("Menu");
        ui.button("Go", menu, 100, 100, clicks);
        ui.place("Veil", menu, 0, 0, 400, 400)->addComponent<Image>()->raycastTarget = blocks;
        ui.mouseTo(150, 120);
        ui.mouseButton(true);
        EXPECT_TRUE(ui.engine.input().pointerOnUi());
        ui.mouseButton(false);
        EXPECT_EQ(clicks, blocks ? 0 : 1);

        ui.mouseTo(800, 600);  // nothing there
        ui.mouseButton(true);
        EXPECT_FALSE(ui.engine.input().pointerOnUi());
        ui.mouseButton(false);
    }
}

// A full-screen overlay blocks the game's input; its own canvas (sorting order 100 and up) must
// still take clicks, and nothing under it may.
TEST(UiEventSystemTest, WhileInputIsBlockedOnlyOverlaysTakeThePointer) {
    UiTestScreen ui;
    int under = 0, over = 0;
    ui.button("Buy", ui.canvas("Shop"), 100, 100, under);
    ui.button("Close", ui.canvas("Advert", 100), 600, 100, over);
    const int holder = 0;
    ui.engine.input().setBlocked(&holder, true);
    ui.clickAt(150, 120);
    ui.clickAt(650, 120);
    EXPECT_EQ(under, 0);
    EXPECT_EQ(over, 1);
    ui.engine.input().setBlocked(&holder, false);
    ui.clickAt(150, 120);
    EXPECT_EQ(under, 1);
}

TEST(UiEventSystemTest, ASliderFollowsThePointerWhileHeldAndStaysWhenLetGo) {
    UiTestScreen ui;
    auto* volume = ui.place("Volume", ui.canvas("Settings"), 100, 100, 200, 20)->addComponent<Slider>();
    volume->maxValue = 10;
    ui.mouseTo(150, 110);
    ui.mouseButton(true);
    EXPECT_FLOAT_EQ(volume->value, 2.5f);
    ui.mouseTo(250, 140);  // off its height: still held
    EXPECT_FLOAT_EQ(volume->value, 7.5f);
    ui.mouseTo(900, 110);
    EXPECT_FLOAT_EQ(volume->value, 10.0f);
    ui.mouseTo(120, 110);
    ui.mouseButton(false);
    EXPECT_FLOAT_EQ(volume->value, 1.0f);
    ui.mouseTo(280, 110);
    EXPECT_FLOAT_EQ(volume->value, 1.0f);
}

// Each finger is a pointer of its own: one lifted off its button does not undo another's press.
TEST(UiEventSystemTest, FingersPressAndReleaseEachOnTheirOwn) {
    UiTestScreen ui;
    int left = 0, right = 0;
    GameObject* pad = ui.canvas("Touch");
    ui.button("Left", pad, 100, 100, left);
    ui.button("Right", pad, 600, 100, right);
    Input& in = ui.engine.input();
    in.touchBegin(1, {150, 120});
    in.touchBegin(2, {650, 120});
    ui.frame();
    in.touchMove(1, {400, 400});  // slid off Left
    ui.frame();
    in.touchEnd(2);
    ui.frame();
    in.touchEnd(1);
    ui.frame();
    ui.frame();
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 1);
}

// A click that throws is contained like any hook: one error line, the button disabled, play on.
TEST(UiEventSystemTest, AClickThatThrowsDisablesThatButtonOnly) {
    UiTestScreen ui;
    int clicks = 0;
    GameObject* menu = ui.canvas("Menu");
    Button* broken = ui.button("Broken", menu, 100, 100, clicks);
    broken->handlers.add([] { throw std::runtime_error("no such shop"); });
    ui.button("Fine", menu, 600, 100, clicks);
    ui.clickAt(150, 120);
    EXPECT_FALSE(broken->enabled());
    const LogLine& last = ui.engine.log().lines().back();
    EXPECT_EQ(last.level, LogLevel::Error);
    EXPECT_NE(last.text.find("on Menu/Broken failed in a click: no such shop; it is disabled"), std::string::npos)
        << last.text;
    ui.clickAt(650, 120);
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace revline
