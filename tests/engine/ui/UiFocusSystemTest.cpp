/*
 * Sends keys, pad input and mouse moves to a small menu, and checks which control has the focus
 * and which buttons were clicked. The tests share one screen, built in the fixture's constructor,
 * which ends with a frame so that the opening focus is settled. A test then presses, hovers or
 * changes a component, and reads the outcome from focused() or the click counts. After a direct
 * change to a component, a frame has to run before the focus is read.
 */
#include "engine/ui/UiFocusSystem.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/engine/ui/UiTestScreen.h"

namespace revline {
namespace {

// A menu screen of five buttons and a way back, laid out
//      A   B   C
//      D   E
//                      Back
// opening on B.
struct Menu : test::UiTestScreen {
    // The buttons count into these entries by reference. A std::map leaves its entries in place as
    // more are added, where a growing vector would move them.
    std::map<std::string, int> clicks;
    std::map<std::string, Button*> buttons;
    GameObject* panel = nullptr;
    MenuScreen* screen = nullptr;

    Menu() {
        GameObject* canvas = this->canvas("Canvas");
        panel = place("Panel", canvas, 0, 0, 1280, 720);
        screen = panel->addComponent<MenuScreen>();
        // y grows upwards: the row at 500 lies above the one at 300, and Back, at 100, is lowest.
        for (auto [name, x, y] : {std::tuple{"A", 100.0f, 500.0f},
                                  {"B", 300.0f, 500.0f},
                                  {"C", 500.0f, 500.0f},
                                  {"D", 100.0f, 300.0f},
                                  {"E", 300.0f, 300.0f},
                                  {"Back", 1000.0f, 100.0f}})
            buttons[name] = button(name, panel, x, y, clicks[name]);
        screen->defaultFocus = {Ref<GameObject>(&buttons["B"]->gameObject())};
        screen->cancelButton = Ref<GameObject>(&buttons["Back"]->gameObject());
        // Comes last, so that the screen is complete when the focus is first given out.
        frame();
    }
    const UiFocusSystem& focus() const { return *engine.system<UiFocusSystem>(); }
    std::string focused() const {
        const Component* c = focus().focused();
        return c ? c->gameObject().name : "none";
    }
    // The mouse moved onto a control focuses it.
    void hover(const std::string& name) {
        // The rectangle is x, y, width and height, so adding half of z and w gives its centre.
        const Vec4 r = buttons[name]->gameObject().getComponent<RectTransform>()->screenRect();
        mouseTo(r.x + r.z / 2, r.y + r.w / 2);
    }
};

TEST(UiFocusSystemTest, AScreenOpensOnItsMainActionAndTabStepsInReadingOrder) {
    Menu m;
    EXPECT_EQ(m.focused(), "B");
    std::string order;
    // Six presses for six controls: the focus passes the end at Back, starts over at A and is on B
    // again.
    for (int i = 0; i < 6; ++i) {
        m.press("tab");
        order += m.focused() + " ";
    }
    EXPECT_EQ(order, "C D E Back A B ");
    // Shift stays held for both presses, which step backwards: from B to A, then from the first
    // control round to the last.
    m.engine.input().setKey("left shift", true);
    m.press("tab");
    EXPECT_EQ(m.focused(), "A");
    m.press("tab");
    EXPECT_EQ(m.focused(), "Back");
}

TEST(UiFocusSystemTest, ArrowsMoveToTheNearestControlThatWay) {
    struct Case {
        const char* from;
        const char* key;
        const char* to;
    };
    // From C, at (500, 500), both D and E lie in the row below, and E is the nearer. Back is lower
    // still but further off.
    const Case cases[] = {
        {"B", "down", "E"},         {"E", "left", "D"},     {"D", "up", "A"},
        {"A", "right", "B"},        {"C", "down", "E"},     {"A", "left", "A"},  // nothing that way: the focus stays
        {"E", "pad stick up", "B"}, {"B", "pad down", "E"}, {"D", "pad stick right", "E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.key);
        Menu m;
        // The mouse sets the starting point, and the assert after it keeps a failure there apart
        // from one in the key press.
        m.hover(c.from);
        ASSERT_EQ(m.focused(), c.from);
        m.press(c.key);
        EXPECT_EQ(m.focused(), c.to);
    }
}

TEST(UiFocusSystemTest, ReturnPressesTheFocusAndEscapeTheWayBack) {
    struct Case {
        const char* key;
        bool escapeCancels;
        const char* pressed;  // or "" for none
    };
    const Case
        cases
            [] =
                {
                    {"return", true, "B"},    {"space", true, "B"},    {"pad a", true, "B"},
                    {"escape", true, "Back"}, {"pad b", true, "Back"}, {"pad back", true, "Back"},
                    {"escape", false, ""},  // the scene handles Escape itself (the pause menu)
                    {"pad b", false, "Back"},
                };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.escapeCancels ? "" : " (Escape left to the scene)"));
        Menu m;
        m.screen->escapeCancels = c.escapeCancels;
        m.press(c.key);
        // Goes through the whole map, so a key that clicks a second button besides the right one
        // fails too.
        for (const auto& [name, n] : m.clicks) EXPECT_EQ(n, name == c.pressed ? 1 : 0) << name;
    }
}

// A pop-up over the screen keeps the focus among its own controls; closed, it gives the screen back
// the control it had.
TEST(UiFocusSystemTest, AModalPopUpHoldsTheFocusAndGivesItBackWhenItCloses) {
    Menu m;
    // Moves off B, the default, so that getting C back later shows the focus was remembered and
    // not merely reset.
    m.press("tab");
    ASSERT_EQ(m.focused(), "C");
    GameObject* popup = m.place("Popup", m.panel, 340, 200, 600, 300);
    popup->addComponent<MenuScreen>();
    int ok = 0, no = 0;
    m.button("Ok", popup, 400, 250, ok);
    m.button("No", popup, 700, 250, no);
    m.frame();
    // The pop-up names no default focus, so its first control in reading order gets it.
    EXPECT_EQ(m.focused(), "Ok");
    m.press("tab");
    m.press("tab");
    EXPECT_EQ(m.focused(), "Ok") << "the screen's own controls are out of reach";
    // A and B lie higher up on the screen behind, but nothing in the pop-up does, so the focus
    // stays.
    m.press("up");
    EXPECT_EQ(m.focused(), "Ok");

    popup->setActive(false);
    m.frame();
    EXPECT_EQ(m.focused(), "C");
    popup->setActive(true);
    m.frame();
    EXPECT_EQ(m.focused(), "Ok") << "a pop-up that closed opens afresh";
}

TEST(UiFocusSystemTest, LeftAndRightMoveAFocusedSliderOrBrowse) {
    Menu m;
    auto* volume = m.place("Volume", m.panel, 700, 500, 200, 20)->addComponent<Slider>();
    volume->maxValue = 10;
    volume->keyStep = 2;
    int next = 0, previous = 0;
    m.screen->nextButton = Ref<GameObject>(&m.button("Next", m.panel, 1100, 300, next)->gameObject());
    m.screen->previousButton = Ref<GameObject>(&m.button("Previous", m.panel, 20, 300, previous)->gameObject());
    m.frame();
    ASSERT_EQ(m.focused(), "B");
    // C lies to the right of B and A to the left, yet with browse buttons set the keys click those
    // and do not move the focus.
    m.press("right");
    m.press("right");
    m.press("left");
    EXPECT_EQ(next, 2);
    EXPECT_EQ(previous, 1);
    EXPECT_EQ(m.focused(), "B") << "browsing leaves the focus where it is";

    // The slider spans 700 to 900 by 500 to 520, so this is its centre. The mouse only moves, so
    // the value is left alone.
    m.mouseTo(800, 510);
    ASSERT_EQ(m.focused(), "Volume");
    m.press("right");
    m.press("right");
    m.press("left");
    // Steps of 2 from 0: up to 2, up to 4, back to 2.
    EXPECT_FLOAT_EQ(volume->value, 2.0f);
    EXPECT_EQ(next + previous, 3) << "a focused slider takes Left and Right";
}

// Driving: with no screen on show nothing has the focus and the keys are the game's.
TEST(UiFocusSystemTest, WithNoScreenOnShowTheKeysAreTheGames) {
    Menu m;
    // Switches off the screen component alone. The buttons are still there, but the keys must not
    // click them.
    m.screen->setEnabled(false);
    m.frame();
    EXPECT_EQ(m.focused(), "none");
    m.press("return");
    m.press("escape");
    for (const auto& [name, n] : m.clicks) EXPECT_EQ(n, 0) << name;

    m.screen->setEnabled(true);
    m.frame();
    EXPECT_EQ(m.focused(), "B");
    // The panel is 1280 wide, so a shift of -2000 takes it wholly out of view while its screen is
    // still enabled. That has to drop the focus as well.
    m.panel->getComponent<RectTransform>()->setAnchoredPosition({-2000, 0});  // slid away
    m.frame();
    EXPECT_EQ(m.focused(), "none");
}

}  // namespace
}  // namespace revline
