#pragma once

// Keyboard and gamepad use of the menus. One control at a time has the focus: Tab / Shift+Tab
// step through the controls in reading order, the arrows (d-pad, left stick) move to the nearest
// control in that direction, Return / Space (gamepad A) press it, Left / Right move a focused
// slider, Escape (gamepad B or Back) presses the screen's cancel button. Moving the mouse onto a control
// focuses it, so the mouse and the keys share one focus.
//
// Which controls take part comes from the MenuScreen components on show: the last one in drawing
// order is in charge (its cancel button, its default focus when it opens), and the controls are
// those inside the last modal one (all on-screen controls when none is modal). With no screen on
// show, the keys are left to the game. Runs after the pointer events, needs no GL.

#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace revline {
class MenuScreen;
class UiEventSystem;

class UiFocusSystem : public EngineSystem {
public:
    UiFocusSystem(Engine& engine, const UiEventSystem& events);

    void afterUpdate() override;
    void sceneLoaded() override;

    // The control with the focus, or none.
    Component* focused() const { return focus_.get(); }
    // The focused control while the key that pressed it is still down (drawn pressed).
    bool isKeyPressed(const Component* widget) const;
    // The screen in charge this frame, or none.
    const MenuScreen* screen() const { return top_.get(); }

private:
    struct Control {
        Component* widget;
        glm::vec4 area;  // reference units, y up
    };
    struct Frame {
        std::vector<Control> controls;  // those that can take the focus, in reading order
        MenuScreen* top = nullptr;
    };

    Frame look() const;
    const Control* find(const Frame& f, const Component* widget) const;
    // The screen's main action; `listed` tells whether it is one the screen names (not a stand-in).
    Component* defaultFocus(const Frame& f, MenuScreen* screen, bool* listed = nullptr) const;
    void takeDefault(const Frame& f);
    Component* neighbour(const Frame& f, glm::vec2 direction) const;
    Component* stepped(const Frame& f, int by) const;
    void followScreens(const Frame& f);
    void handleKeys(const Frame& f);
    void remember(MenuScreen* screen, Component* widget);
    void forget(MenuScreen* screen);
    Component* remembered(MenuScreen* screen) const;

    Engine& engine_;
    const UiEventSystem& events_;
    Ref<MenuScreen> top_;
    std::vector<std::pair<Ref<MenuScreen>, Ref<Component>>> memory_;
    Ref<Component> focus_;
    Ref<Component> keyPressed_;
    // The focus is a stand-in until the screen's main action shows (a panel still sliding in), or
    // until `wanted_` does (the control a screen had when a pop-up covered it).
    bool standIn_ = false;
    Ref<Component> wanted_;
    glm::vec2 mouse_{-1.0f};
};

}  // namespace revline
