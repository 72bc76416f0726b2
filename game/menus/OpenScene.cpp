/*
 * Asks the engine for a scene load, either by the name a UI event passes in or by the Scene field
 * when a trigger is entered.
 */
#include "game/menus/OpenScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"

namespace revline {

void OpenScene::openScene(std::string scene) { engine().requestSceneLoad(scene); }

// The collider is not examined, so whatever enters the volume starts the load.
void OpenScene::OnTriggerEnter(Collider&) {
    if (OnTrigger) engine().requestSceneLoad(Scene);
}

}  // namespace revline

using revline::OpenScene;
REVLINE_COMPONENT(OpenScene, field(&OpenScene::Scene, "Scene"), field(&OpenScene::OnTrigger, "OnTrigger"),
                  op("openScene", &OpenScene::openScene))
