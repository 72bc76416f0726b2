/*
 * Asks the menu which screen is current: on the main one it requests the scene load, on others it
 * leaves the step back to the menu's BackButton. Without a menu nothing happens.
 */
#include "game/menus/MainMenuBack.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "game/menus/MenuManager.h"

namespace revline {

void MainMenuBack::Back() {
    MenuManager* m = menu.get();
    if (!m) return;
    if (m->currentMenu() == MenuManager::Menus::MainMenu) engine().requestSceneLoad(scene);
    else m->BackButton();
}

}  // namespace revline

using revline::MainMenuBack;
REVLINE_COMPONENT(MainMenuBack, field(&MainMenuBack::menu, "menu"), field(&MainMenuBack::scene, "scene"),
                  op("Back", &MainMenuBack::Back))
