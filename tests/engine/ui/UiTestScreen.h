#pragma once
// A small UI in code for the UI systems' tests: a canvas and widgets placed by their lower-left
// corner on the 1280x720 reference screen (the headless pointer's own units), and frames run with
// the UI input installed as the game installs it.
#include <string>

#include "engine/core/Engine.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InstallUi.h"
#include "engine/ui/MenuScreen.h"
#include "engine/ui/Widgets.h"

namespace revline::test {

class UiTestScreen {
public:
    UiTestScreen() { installUiEvents(engine); }

    GameObject* canvas(const std::string& name, int sortingOrder = 0) {
        GameObject* o = engine.createObject(name);
        o->addComponent<Canvas>()->sortingOrder = sortingOrder;
        return o;
    }
    // A widget object at (x, y) of size (w, h), inside `parent`.
    GameObject* place(const std::string& name, GameObject* parent, float x, float y, float w, float h) {
        GameObject* o = engine.createObject(name, &parent->transform());
        auto* r = o->addComponent<RectTransform>();
        r->anchorMin = r->anchorMax = r->pivot = {0, 0};
        r->sizeDelta = {w, h};
        r->setAnchoredPosition({x, y});
        return o;
    }
    // A button that counts its clicks in `clicks`.
    Button* button(const std::string& name, GameObject* parent, float x, float y, int& clicks, float w = 100,
                   float h = 40) {
        auto* b = place(name, parent, x, y, w, h)->addComponent<Button>();
        b->handlers.add([&clicks] { ++clicks; });
        return b;
    }

    void frame() { engine.frame(1.0f / 60.0f); }
    // Down for one frame, then a frame with it up (a key pressed again at once is not a new press).
    void press(const std::string& key) {
        engine.input().pressKeyOnce(key);
        frame();
        frame();
    }
    void mouseTo(float x, float y) {
        engine.input().setMousePosition({x, y});
        frame();
    }
    void mouseButton(bool down) {
        engine.input().setMouseButton(0, down);
        frame();
    }
    void clickAt(float x, float y) {
        mouseTo(x, y);
        mouseButton(true);
        mouseButton(false);
    }

    Engine engine{"/nonexistent", PrefsStore::open(":memory:")};
};

}  // namespace revline::test
