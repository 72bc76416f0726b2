/*
 * Runs the menu as a small state machine: each button slides some panels out, slides others in and
 * records the new place in currentMenu_. BackButton reads that state to play the opposite slides
 * and step to the parent menu. A plain path name brings an element in and the same name with _R
 * takes it out. Apart from Multiplayer, the forward buttons don't check the state, so each relies
 * on being pressed from the menu it belongs to. A new menu needs its forward step and a matching
 * case in BackButton.
 */
#include "game/menus/MenuManager.h"

#include "engine/core/Reflection.h"
#include "platform/tween/Tween.h"

namespace revline {

// Run as a coroutine, so the start delay doesn't hold up the rest of the scene.
void MenuManager::Start() { startCoroutine(slideIn()); }

Coroutine MenuManager::slideIn() {
    co_await waitSeconds(kStartDelay);
    slide(panels.back, "TopLeft_Trans");
    slide(panels.bottomBar, "BottomRight_Trans");
    slide(panels.arrowLeft, "Arrow_Left");
    slide(panels.arrowRight, "Arrow_Right");
    // Replaces any state the scene data gave, since the elements just brought in are those of the
    // main menu.
    currentMenu_ = Menus::MainMenu;
}

// Callers don't wait for the movement: they start their slides together and set the new state
// straight away.
void MenuManager::slide(const Ref<GameObject>& object, const char* path) {
    // An element the scene left out has nothing to move.
    if (object) moveAlongPath(*object, path, "linear", kSlideSeconds);
}

// The back element stays in place here, unlike in LevelSelect, so BackButton doesn't bring it in
// again when leaving this menu.
void MenuManager::CustomizeButton() {
    slide(panels.arrowLeft, "Arrow_Left_R");
    slide(panels.arrowRight, "Arrow_Right_R");
    slide(panels.bottomBar, "BottomRight_Trans_R");
    slide(panels.customTypes, "CustomTypes");
    currentMenu_ = Menus::CustomizeSelection;
}

// CustomizeButton has already taken the arrows and bottom bar away, so only the type chooser makes
// room for the panel.
void MenuManager::TirePanelButton() {
    slide(panels.customTypes, "CustomTypes_R");
    slide(panels.tirePanel, "BottomLeft_Trans");
    currentMenu_ = Menus::TireCustom;
}

// The tire, paint and suspension panels come in along the same path. Going back through the
// chooser between them keeps two from lying on top of each other.
void MenuManager::PaintPanelButton() {
    slide(panels.customTypes, "CustomTypes_R");
    slide(panels.paintPanel, "BottomLeft_Trans");
    currentMenu_ = Menus::PaintCustom;
}

void MenuManager::SusPanelButton() {
    slide(panels.customTypes, "CustomTypes_R");
    slide(panels.susPanel, "BottomLeft_Trans");
    currentMenu_ = Menus::SusCustom;
}

// Clears the same elements as CustomizeButton, but brings its panel in along the centre path,
// which the level and network panels use too.
void MenuManager::Options() {
    slide(panels.arrowLeft, "Arrow_Left_R");
    slide(panels.arrowRight, "Arrow_Right_R");
    slide(panels.bottomBar, "BottomRight_Trans_R");
    slide(panels.options, "Center_Trans");
    currentMenu_ = Menus::Options;
}

// Takes the back element out as well, so the matching case in BackButton has to slide four
// elements back in, not three.
void MenuManager::LevelSelect() {
    slide(panels.back, "TopLeft_Trans_R");
    slide(panels.arrowLeft, "Arrow_Left_R");
    slide(panels.arrowRight, "Arrow_Right_R");
    slide(panels.bottomBar, "BottomRight_Trans_R");
    slide(panels.levelSelect, "Center_Trans");
    currentMenu_ = Menus::LevelSelect;
}

// The name only picks the next panel; it isn't stored and no level is loaded here. The match is
// exact: "staduim" leads to `network`, while "stadium" or an empty name leads to `networkSingle`.
void MenuManager::LevelLoad(std::string lvl) {
    slide(panels.levelSelect, "Center_Trans_R");
    if (lvl == kNetworkLevel) {
        slide(panels.network, "Center_Trans");
        currentMenu_ = Menus::Network_;
    } else {
        slide(panels.networkSingle, "Center_Trans");
        currentMenu_ = Menus::NetworkSingle;
    }
}

void MenuManager::Singleplayer() {
    // Looks at no state: from the second network panel too it brings in `modes`, leaving
    // `network` where it is (the scene offers only Multiplayer there).
    slide(panels.networkSingle, "Center_Trans_R");
    slide(panels.modes, "Center_Trans");
    currentMenu_ = Menus::Modes;
}

// Serves both network panels, so the state decides: from Network_ it goes on to `mode`, and from
// any other state it takes the same steps as Singleplayer.
void MenuManager::Multiplayer() {
    if (currentMenu_ == Menus::Network_) {
        toModeFromNetwork();
        return;
    }
    slide(panels.networkSingle, "Center_Trans_R");
    slide(panels.modes, "Center_Trans");
    currentMenu_ = Menus::Modes;
}

// Mode and Modes are separate states because their ways back differ: Mode returns to `network`,
// Modes to `networkSingle`.
void MenuManager::toModeFromNetwork() {
    slide(panels.network, "Center_Trans_R");
    slide(panels.mode, "Center_Trans");
    currentMenu_ = Menus::Mode;
}

// Each case undoes the slides of the step that led into its state, then names the parent. From
// Mode, three presses pass through Network_ and LevelSelect to MainMenu; from TireCustom, two pass
// through CustomizeSelection. When a forward step changes which elements it moves, change its case
// here too, or an element stays out or is moved twice.
void MenuManager::BackButton() {
    switch (currentMenu_) {
    // The root of the tree: there is no parent, so nothing moves.
    case Menus::MainMenu: break;
    case Menus::CustomizeSelection:
        slide(panels.arrowLeft, "Arrow_Left");
        slide(panels.arrowRight, "Arrow_Right");
        slide(panels.bottomBar, "BottomRight_Trans");
        slide(panels.customTypes, "CustomTypes_R");
        currentMenu_ = Menus::MainMenu;
        break;
    // The three custom panels return to the chooser, not to the main menu. The arrows and bottom
    // bar stay out until CustomizeSelection itself is left.
    case Menus::TireCustom:
        slide(panels.tirePanel, "BottomLeft_Trans_R");
        slide(panels.customTypes, "CustomTypes");
        currentMenu_ = Menus::CustomizeSelection;
        break;
    case Menus::PaintCustom:
        slide(panels.paintPanel, "BottomLeft_Trans_R");
        slide(panels.customTypes, "CustomTypes");
        currentMenu_ = Menus::CustomizeSelection;
        break;
    case Menus::SusCustom:
        slide(panels.susPanel, "BottomLeft_Trans_R");
        slide(panels.customTypes, "CustomTypes");
        currentMenu_ = Menus::CustomizeSelection;
        break;
    case Menus::Options:
        slide(panels.arrowLeft, "Arrow_Left");
        slide(panels.arrowRight, "Arrow_Right");
        slide(panels.bottomBar, "BottomRight_Trans");
        slide(panels.options, "Center_Trans_R");
        currentMenu_ = Menus::MainMenu;
        break;
    case Menus::LevelSelect:
        slide(panels.back, "TopLeft_Trans");
        slide(panels.arrowLeft, "Arrow_Left");
        slide(panels.arrowRight, "Arrow_Right");
        slide(panels.bottomBar, "BottomRight_Trans");
        slide(panels.levelSelect, "Center_Trans_R");
        currentMenu_ = Menus::MainMenu;
        break;
    // LevelLoad swapped only these two panels, so only they swap back; the main menu's elements
    // return one step later, from LevelSelect.
    case Menus::NetworkSingle:
        slide(panels.levelSelect, "Center_Trans");
        slide(panels.networkSingle, "Center_Trans_R");
        currentMenu_ = Menus::LevelSelect;
        break;
    case Menus::Network_:
        slide(panels.levelSelect, "Center_Trans");
        slide(panels.network, "Center_Trans_R");
        currentMenu_ = Menus::LevelSelect;
        break;
    case Menus::Modes:
        slide(panels.networkSingle, "Center_Trans");
        slide(panels.modes, "Center_Trans_R");
        currentMenu_ = Menus::NetworkSingle;
        break;
    case Menus::Mode:
        slide(panels.network, "Center_Trans");
        slide(panels.mode, "Center_Trans_R");
        currentMenu_ = Menus::Network_;
        break;
    }
}

}  // namespace revline

using revline::MenuManager;
using Menus = revline::MenuManager::Menus;
// Scene data refers to the menus by these names, so a new value of the enum needs its pair here.
REVLINE_ENUM(Menus, {"MainMenu", Menus::MainMenu}, {"CustomizeSelection", Menus::CustomizeSelection},
             {"TireCustom", Menus::TireCustom}, {"PaintCustom", Menus::PaintCustom}, {"SusCustom", Menus::SusCustom},
             {"Options", Menus::Options}, {"LevelSelect", Menus::LevelSelect}, {"NetworkSingle", Menus::NetworkSingle},
             {"Network_", Menus::Network_}, {"Modes", Menus::Modes}, {"Mode", Menus::Mode})
using Panels = revline::MenuManager::Panels;
// Registered as a record of its own because the component exposes all the panels as the single
// field "uie".
REVLINE_RECORD(Panels, field(&Panels::back, "back"), field(&Panels::bottomBar, "bottomBar"),
               field(&Panels::arrowRight, "arrowRight"), field(&Panels::arrowLeft, "arrowLeft"),
               field(&Panels::tirePanel, "tirePanel"), field(&Panels::paintPanel, "paintPanel"),
               field(&Panels::susPanel, "susPanel"), field(&Panels::customTypes, "customTypes"),
               field(&Panels::options, "options"), field(&Panels::levelSelect, "levelSelect"),
               field(&Panels::networkSingle, "networkSingle"), field(&Panels::network, "network"),
               field(&Panels::modes, "modes"), field(&Panels::mode, "mode"))
REVLINE_COMPONENT(MenuManager,
                  prop<MenuManager>("currentMenu", &MenuManager::currentMenu, &MenuManager::setCurrentMenu),
                  field(&MenuManager::panels, "uie"), op("BackButton", &MenuManager::BackButton),
                  op("CustomizeButton", &MenuManager::CustomizeButton),
                  op("TirePanelButton", &MenuManager::TirePanelButton),
                  op("PaintPanelButton", &MenuManager::PaintPanelButton),
                  op("SusPanelButton", &MenuManager::SusPanelButton), op("Options", &MenuManager::Options),
                  op("LevelSelect", &MenuManager::LevelSelect), op("Multiplayer", &MenuManager::Multiplayer),
                  op("Singleplayer", &MenuManager::Singleplayer), op("LevelLoad", &MenuManager::LevelLoad))
