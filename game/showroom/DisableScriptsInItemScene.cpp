/*
 * On Start, compares the active scene's name with the configured one and disables the listed
 * components on a match; in other scenes it leaves them as they are.
 */
#include "game/showroom/DisableScriptsInItemScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"

namespace revline {

void DisableScriptsInItemScene::Start() {
    if (engine().activeScene().name != itemSelectionScene) return;
    for (auto& s : scripts)
        if (s) s->setEnabled(false);
}

}  // namespace revline

using revline::DisableScriptsInItemScene;
REVLINE_COMPONENT(DisableScriptsInItemScene,
                  field(&DisableScriptsInItemScene::itemSelectionScene, "itemSelectionScene"),
                  field(&DisableScriptsInItemScene::scripts, "scripts"))
