/*
 * Logs the quit and raises a shared flag; nothing is torn down here, so Quit returns to its caller
 * normally.
 */
#include "game/menus/QuitGame.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/ui/ApplicationRequests.h"

namespace revline {

void QuitGame::Quit() {
    log().info("Quit Revline");
    engine().shared<ApplicationRequests>().quit = true;
}

}  // namespace revline

using revline::QuitGame;
REVLINE_COMPONENT(QuitGame, op("Quit", &QuitGame::Quit))
