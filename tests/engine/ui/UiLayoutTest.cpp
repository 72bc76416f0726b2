/*
 * Checks where widgets land for a given screen size, the order in which they are collected, and
 * which button a point hits. The fixture's helper builds a widget in an otherwise bare engine. The
 * layout cases hand a screen size to UiLayout and compare its rectangles, which are x, y, width
 * and height with y running up from the lower-left corner. The last case keeps one UiEventSystem
 * for the whole test and changes the object tree between queries.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/Widgets.h"

namespace revline {
namespace {

class UiLayoutTest : public ::testing::Test {
protected:
    // Anchors are fractions of the parent's rectangle and `size` is added to the span between
    // them. With equal anchors it is therefore the plain size, and with stretched anchors a
    // negative size is an inset. A null `parent` puts the widget at the top level, measured
    // against the whole layout root.
    RectTransform* widget(const std::string& name, Transform* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                          glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
        GameObject* o = engine_.createObject(name, parent);
        auto* r = o->addComponent<RectTransform>();
        r->anchorMin = anchorMin;
        r->anchorMax = anchorMax;
        r->pivot = pivot;
        r->setAnchoredPosition(position);
        r->sizeDelta = size;
        return r;
    }
    Engine engine_{"/nonexistent", PrefsStore::open(":memory:")};
};

TEST_F(UiLayoutTest, ReferenceAreaHoldsAll1280x720AndStretchesAlongTheLongerSide) {
    struct Case {
        glm::vec2 screen;
        float scale;
        glm::vec2 root;
    };
    // Expected scale is the smaller of width / 1280 and height / 720, and the root is the screen
    // divided by it. For 1024x768 that is min(0.8, 1.067) = 0.8, which gives a root of 1280 by
    // 960.
    const Case cases[] = {
        {{1280, 720}, 1.0f, {1280, 720}},
        {{2560, 1440}, 2.0f, {1280, 720}},
        {{1920, 720}, 1.0f, {1920, 720}},  // wide
        {{1024, 768}, 0.8f, {1280, 960}},  // 4:3
    };
    for (const Case& c : cases) {
        const UiLayout layout(c.screen);
        EXPECT_FLOAT_EQ(layout.scale(), c.scale) << c.screen.x;
        EXPECT_NEAR(layout.rootSize().x, c.root.x, 1e-3f) << c.screen.x;
        EXPECT_NEAR(layout.rootSize().y, c.root.y, 1e-3f) << c.screen.x;
    }
}

TEST_F(UiLayoutTest, AgreesWithTheWidgetsOwnRectOnTheReferenceScreen) {
    // Stretched over 1280x720 and 100 smaller each way around its centre, so it runs from (50, 50)
    // to (1230, 670).
    RectTransform* panel = widget("Panel", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100});
    RectTransform* corner = widget("Corner", &panel->transform(), {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 50});
    const UiLayout layout({1280, 720});
    EXPECT_EQ(layout.area(*panel), panel->screenRect());
    EXPECT_EQ(layout.area(*corner), corner->screenRect());
    // The pivot is the widget's own top-right corner, set 10 in from the panel's at (1230, 670).
    // Taking off the size gives a lower-left corner of (1020, 610).
    EXPECT_EQ(layout.area(*corner), glm::vec4(1230 - 10 - 200, 670 - 10 - 50, 200, 50));
}

TEST_F(UiLayoutTest, CornerWidgetsHugTheirCornerOnAWideScreen) {
    RectTransform* map = widget("Map", nullptr, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 200});
    const UiLayout layout({1920, 720});
    // The scale is 1 here and the root 1920 wide, so the map spans 1700 to 1900 across and 500 to
    // 700 up.
    const glm::vec4 a = layout.area(*map);
    EXPECT_FLOAT_EQ(a.x + a.z, 1900.0f);
    EXPECT_FLOAT_EQ(a.y + a.w, 700.0f);
    // Back to screen pixels with y down for drawing: 20 px from the top-right corner.
    EXPECT_EQ(layout.toScreenTopDown({a.x + a.z, a.y + a.w}), glm::vec2(1900, 20));
}

TEST_F(UiLayoutTest, CollectsCanvasesInSortingOrderWithOverlaysLastAndSkipsInactive) {
    GameObject* popup = engine_.createObject("Popup");
    // The canvases are created in the order 150, 5, default, so plain creation order cannot give
    // the expected list.
    popup->addComponent<Canvas>()->sortingOrder = 150;
    widget("PopupButton", &popup->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    GameObject* hud = engine_.createObject("Hud");
    hud->addComponent<Canvas>()->sortingOrder = 5;
    widget("Speed", &hud->transform(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
    RectTransform* hidden = widget("Hidden", &hud->transform(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
    widget("Inside", &hidden->transform(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
    // Only the parent is switched off; Inside must drop out of the list with it.
    hidden->gameObject().setActive(false);
    GameObject* menu = engine_.createObject("Menu");
    menu->addComponent<Canvas>();
    widget("Play", &menu->transform(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});

    const std::vector<UiNode> nodes = UiLayout({1280, 720}).collect(engine_);
    std::vector<std::string> names;
    for (const UiNode& n : nodes) names.push_back(n.object->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Play", "Speed", "PopupButton"}));
    EXPECT_FALSE(nodes[1].overlay);
    EXPECT_TRUE(nodes[2].overlay);
}

// The hit test keeps its widgets between frames: every change to the UI must still show.
TEST_F(UiLayoutTest, HitTestFollowsWidgetsThatComeGoMoveAndReorder) {
    // Made before any widget exists and used for every query below, so widgets remembered from an
    // earlier query would show up as a wrong answer.
    UiEventSystem events(engine_);
    auto button = [&](const std::string& name, Transform* parent) {
        RectTransform* r = widget(name, parent, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {50, 50});
        return r->gameObject().addComponent<Button>();
    };
    // Both buttons cover 100 to 150 on each axis, so at first this point lies in both and only
    // order and state decide between them.
    const glm::vec2 at{120, 120};
    EXPECT_EQ(events.hitTest(at), nullptr);

    GameObject* low = engine_.createObject("Low");
    Canvas* lowCanvas = low->addComponent<Canvas>();
    Button* first = button("First", &low->transform());
    EXPECT_EQ(events.hitTest(at), first);

    GameObject* high = engine_.createObject("High");
    high->addComponent<Canvas>()->sortingOrder = 10;
    Button* second = button("Second", &high->transform());
    EXPECT_EQ(events.hitTest(at), second);
    lowCanvas->sortingOrder = 20;
    EXPECT_EQ(events.hitTest(at), first);

    first->gameObject().setActive(false);
    EXPECT_EQ(events.hitTest(at), second);
    second->interactable = false;  // a greyed button still blocks what is below it
    first->gameObject().setActive(true);
    EXPECT_EQ(events.hitTest(at), first);
    // With First out of the way the point reaches Second, which is not interactable yet: it stops
    // the search and gives null instead of a button.
    first->setEnabled(false);
    EXPECT_EQ(events.hitTest(at), nullptr);
    second->interactable = true;
    EXPECT_EQ(events.hitTest(at), second);

    // Second becomes a later sibling of First on one canvas, so sibling order decides now and no
    // longer sortingOrder.
    second->gameObject().transform().setParent(&low->transform(), false);  // now above First's canvas
    first->setEnabled(true);
    EXPECT_EQ(events.hitTest(at), second);
    second->gameObject().getComponent<RectTransform>()->setAnchoredPosition({400, 400});
    EXPECT_EQ(events.hitTest(at), first);
    // Second was moved under Low, so destroying Low takes both buttons. A frame runs before the
    // result is checked.
    engine_.destroy(low);
    engine_.frame(0.02f);
    EXPECT_EQ(events.hitTest(at), nullptr);
}

}  // namespace
}  // namespace revline
