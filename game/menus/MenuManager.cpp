#include "game/menus/MenuManager.h"

#include "engine/core/Reflection.h"
#include "platform/tween/Tween.h"

namespace revline {

void MenuManager::Start() { startCoroutine(slideIn()); }

Coroutine MenuManager::slideIn() {
    co_await waitSeconds(kStartDelay);
    slide(uie.back, "TopLeft_Trans");
    slide(uie.bottomBar, "BottomRight_Trans");
    slide(uie.arrowLeft, "Arrow_Left");
    slide(uie.arrowRight, "Arrow_Right");
    currentMenu_ = Menus::MainMenu;
}

void MenuManager::slide(const Ref<GameObject>& object, const char* path) {
    // An element the scene left out has nothing to move.
    if (object) moveAlongPath(*object, path, "linear", kSlideSeconds);
}

void MenuManager::CustomizeButton() {
    slide(uie.arrowLeft, "Arrow_Left_R");
    slide(uie.arrowRight, "Arrow_Right_R");
    slide(uie.bottomBar, "BottomRight_Trans_R");
    slide(uie.customTypes, "CustomTypes");
    currentMenu_ = Menus::CustomizeSelection;
}

void MenuManager::TirePanelButton() {
    slide(uie.customTypes, "CustomTypes_R");
    slide(uie.tirePanel, "BottomLeft_Trans");
    currentMenu_ = Menus::TireCustom;
}

void MenuManager::PaintPanelButton() {
    slide(uie.customTypes, "CustomTypes_R");
    slide(uie.paintPanel, "BottomLeft_Trans");
    currentMenu_ = Menus::PaintCustom;
}

void MenuManager::SusPanelButton() {
    slide(uie.customTypes, "CustomTypes_R");
    slide(uie.susPanel, "BottomLeft_Trans");
    currentMenu_ = Menus::SusCustom;
}

void MenuManager::Options() {
    slide(uie.arrowLeft, "Arrow_Left_R");
    slide(uie.arrowRight, "Arrow_Right_R");
    slide(uie.bottomBar, "BottomRight_Trans_R");
    slide(uie.options, "Center_Trans");
    currentMenu_ = Menus::Options;
}

void MenuManager::LevelSelect() {
    slide(uie.back, "TopLeft_Trans_R");
    slide(uie.arrowLeft, "Arrow_Left_R");
    slide(uie.arrowRight, "Arrow_Right_R");
    slide(uie.bottomBar, "BottomRight_Trans_R");
    slide(uie.levelSelect, "Center_Trans");
    currentMenu_ = Menus::LevelSelect;
}

void MenuManager::LevelLoad(std::string lvl) {
    slide(uie.levelSelect, "Center_Trans_R");
    if (lvl == kNetworkLevel) {
        slide(uie.network, "Center_Trans");
        currentMenu_ = Menus::Network_;
    } else {
        slide(uie.networkSingle, "Center_Trans");
        currentMenu_ = Menus::NetworkSingle;
    }
}

void MenuManager::Singleplayer() {
    // Looks at no state: from the second network panel too it brings in `modes`, leaving
    // `network` where it is (the scene offers only Multiplayer there).
    slide(uie.networkSingle, "Center_Trans_R");
    slide(uie.modes, "Center_Trans");
    currentMenu_ = Menus::Modes;
}

void MenuManager::Multiplayer() {
    if (currentMenu_ == Menus::Network_) {
        toModeFromNetwork();
        return;
    }
    slide(uie.networkSingle, "Center_Trans_R");
    slide(uie.modes, "Center_Trans");
    currentMenu_ = Menus::Modes;
}

void MenuManager::toModeFromNetwork() {
    slide(uie.network, "Center_Trans_R");
    slide(uie.mode, "Center_Trans");
    currentMenu_ = Menus::Mode;
}

void MenuManager::BackButton() {
    switch (currentMenu_) {
    case Menus::MainMenu: break;
    case Menus::CustomizeSelection:
        slide(uie.arrowLeft, "Arrow_Left");
        slide(uie.arrowRight, "Arrow_Right");
        slide(uie.bottomBar, "BottomRight_Trans");
        slide(uie.customTypes, "CustomTypes_R");
        currentMenu_ = Menus::MainMenu;
        break;
    case Menus::TireCustom:
        slide(uie.tirePanel, "BottomLeft_Trans_R");
        slide(uie.customTypes, "CustomTypes");
        currentMenu_ = Menus::CustomizeSelection;
        break;
    case Menus::PaintCustom:
        slide(uie.paintPanel, "BottomLeft_Trans_R");
        slide(uie.customTypes, "CustomTypes");
        currentMenu_ = Menus::CustomizeSelection;
        break;
    case Menus::SusCustom:
        slide(uie.susPanel, "BottomLeft_Trans_R");
        slide(uie.customTypes, "CustomTypes");
        currentMenu_ = Menus::CustomizeSelection;
        break;
    case Menus::Options:
        slide(uie.arrowLeft, "Arrow_Left");
        slide(uie.arrowRight, "Arrow_Right");
        slide(uie.bottomBar, "BottomRight_Trans");
        slide(uie.options, "Center_Trans_R");
        currentMenu_ = Menus::MainMenu;
        break;
    case Menus::LevelSelect:
        slide(uie.back, "TopLeft_Trans");
        slide(uie.arrowLeft, "Arrow_Left");
        slide(uie.arrowRight, "Arrow_Right");
        slide(uie.bottomBar, "BottomRight_Trans");
        slide(uie.levelSelect, "Center_Trans_R");
        currentMenu_ = Menus::MainMenu;
        break;
    case Menus::NetworkSingle:
        slide(uie.levelSelect, "Center_Trans");
        slide(uie.networkSingle, "Center_Trans_R");
        currentMenu_ = Menus::LevelSelect;
        break;
    case Menus::Network_:
        slide(uie.levelSelect, "Center_Trans");
        slide(uie.network, "Center_Trans_R");
        currentMenu_ = Menus::LevelSelect;
        break;
    case Menus::Modes:
        slide(uie.networkSingle, "Center_Trans");
        slide(uie.modes, "Center_Trans_R");
        currentMenu_ = Menus::NetworkSingle;
        break;
    case Menus::Mode:
        slide(uie.network, "Center_Trans");
        slide(uie.mode, "Center_Trans_R");
        currentMenu_ = Menus::Network_;
        break;
    }
}

}  // namespace revline

using revline::MenuManager;
using Menus = revline::MenuManager::Menus;
REVLINE_ENUM(Menus, {"MainMenu", Menus::MainMenu}, {"CustomizeSelection", Menus::CustomizeSelection},
             {"TireCustom", Menus::TireCustom}, {"PaintCustom", Menus::PaintCustom}, {"SusCustom", Menus::SusCustom},
             {"Options", Menus::Options}, {"LevelSelect", Menus::LevelSelect}, {"NetworkSingle", Menus::NetworkSingle},
             {"Network_", Menus::Network_}, {"Modes", Menus::Modes}, {"Mode", Menus::Mode})
using UIElements = revline::MenuManager::UIElements;
REVLINE_RECORD(UIElements, field(&UIElements::back, "back"), field(&UIElements::bottomBar, "bottomBar"),
               field(&UIElements::arrowRight, "arrowRight"), field(&UIElements::arrowLeft, "arrowLeft"),
               field(&UIElements::tirePanel, "tirePanel"), field(&UIElements::paintPanel, "paintPanel"),
               field(&UIElements::susPanel, "susPanel"), field(&UIElements::customTypes, "customTypes"),
               field(&UIElements::options, "options"), field(&UIElements::levelSelect, "levelSelect"),
               field(&UIElements::networkSingle, "networkSingle"), field(&UIElements::network, "network"),
               field(&UIElements::modes, "modes"), field(&UIElements::mode, "mode"))
REVLINE_COMPONENT(MenuManager,
                  prop<MenuManager>("currentMenu", &MenuManager::currentMenu, &MenuManager::setCurrentMenu),
                  field(&MenuManager::uie, "uie"), op("BackButton", &MenuManager::BackButton),
                  op("CustomizeButton", &MenuManager::CustomizeButton),
                  op("TirePanelButton", &MenuManager::TirePanelButton),
                  op("PaintPanelButton", &MenuManager::PaintPanelButton),
                  op("SusPanelButton", &MenuManager::SusPanelButton), op("Options", &MenuManager::Options),
                  op("LevelSelect", &MenuManager::LevelSelect), op("Multiplayer", &MenuManager::Multiplayer),
                  op("Singleplayer", &MenuManager::Singleplayer), op("LevelLoad", &MenuManager::LevelLoad))
