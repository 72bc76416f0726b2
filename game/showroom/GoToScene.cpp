/*
 * Plays the optional button sound, then asks the engine for the scene by name; without a sound the
 * load still goes ahead.
 */
#include "game/showroom/GoToScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"

namespace revline {

void GoToScene::go() {
    if (buttonSound) buttonSound->Play();
    engine().requestSceneLoad(sceneName);
}

}  // namespace revline

using revline::GoToScene;
REVLINE_COMPONENT(GoToScene, field(&GoToScene::sceneName, "sceneName"), field(&GoToScene::buttonSound, "buttonSound"),
                  op("go", &GoToScene::go))
