/*
 * Ties a scene load to the Button on the same object. Awake adds a click handler and keeps its id,
 * a press hides the object and loads sceneToLoad, and OnDestroy takes the handler off again. The
 * static load does the loading for any component that passes itself in.
 */
#include "game/menus/LoadSceneButton.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Widgets.h"
#include "platform/loader/ProgressSceneLoader.h"

namespace revline {

void LoadSceneButton::Awake() {
    if (auto* button = gameObject().getComponent<Button>()) handler_ = button->handlers.add([this] { LoadScene(); });
}

void LoadSceneButton::OnDestroy() {
    // An id of 0 means Awake found no Button. A registered handler captures this, so it must not
    // outlive the component.
    if (handler_ == 0) return;
    if (auto* button = gameObject().getComponent<Button>()) button->handlers.remove(handler_);
    handler_ = 0;
}

void LoadSceneButton::LoadScene() {
    gameObject().setActive(false);
    load(*this, sceneToLoad);
}

void LoadSceneButton::load(Component& from, const std::string& scene) {
    if (ProgressSceneLoader* loader = ProgressSceneLoader::find(from.engine())) {
        loader->LoadScene(scene);
        return;
    }
    // Without the loader the player would be left with a hidden button and no scene.
    from.log().warning("no progress scene loader: loading \"" + scene + "\" without the overlay");
    from.engine().requestSceneLoad(scene);
}

}  // namespace revline

using revline::LoadSceneButton;
REVLINE_COMPONENT(LoadSceneButton, field(&LoadSceneButton::sceneToLoad, "sceneToLoad"),
                  op("LoadScene", &LoadSceneButton::LoadScene))
