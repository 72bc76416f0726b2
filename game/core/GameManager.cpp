#include "game/core/GameManager.h"

#include "engine/core/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/MapCatalogue.h"
#include "game/core/ProgressKeys.h"

namespace revline {

namespace {
// Class-wide, kept per engine so two engines in one process (tests) do not share a player.
struct GameManagerInstance {
    Ref<GameManager> current;
};

// The maps of the catalogue; without one, the scenes at build index 1 to 3.
bool isDrivingScene(Engine& engine) {
    const SceneInfo& scene = engine.activeScene();
    const MapCatalogue& maps = MapCatalogue::of(engine);
    return maps.declared() ? maps.find(scene.name) != nullptr : scene.buildIndex >= 1 && scene.buildIndex <= 3;
}
}  // namespace

GameManager* GameManager::instance(Engine& engine) { return engine.shared<GameManagerInstance>().current.get(); }

void GameManager::Awake() {
    engine().dontDestroyOnLoad(&gameObject());
    auto& shared = engine().shared<GameManagerInstance>();
    if (shared.current && shared.current.get() != this) {
        // A later copy of the start scene: the first player keeps playing without a break.
        engine().destroy(&gameObject());
        return;
    }
    shared.current = this;
}

void GameManager::Start() { log().info("GameManager Start"); }

void GameManager::Update() {
    AudioSource* source = audioSource.get();
    PrefsStore& store = prefs();
    engine().audio().setEffectsMuted(store.getInt(keys::str(keys::IsSFX), 1) == 0);
    if (!source) return;
    source->isMusic = true;

    source->setClip(isDrivingScene(engine()) ? drivingMusic : menuMusic);

    const int music = store.getInt(keys::str(keys::IsMusic), 1);
    if (music == 1 && !source->isPlaying()) {
        source->Play();
    } else if (music == 0 && source->isPlaying()) {
        source->Stop();
    }
}

}  // namespace revline

using revline::GameManager;
REVLINE_COMPONENT(GameManager, field(&GameManager::drivingMusic, "BGM"), field(&GameManager::menuMusic, "MenuMusic"),
                  field(&GameManager::audioSource, "audioSource"))
