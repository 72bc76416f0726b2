#pragma once
// The music player: one persistent object that plays the menu music or the driving music for the
// active scene and follows the stored music switch every frame. It also applies the stored
// sound-effects switch to the audio output, so the switch silences every sound but the music.
#include <memory>

#include "engine/core/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace revline {

class Engine;

class GameManager : public Component {
public:
    std::shared_ptr<AudioClip> drivingMusic;  // the maps' scenes
    std::shared_ptr<AudioClip> menuMusic;  // every other scene
    Ref<AudioSource> audioSource;

    // The surviving music player of this engine, or nullptr before the first one is created.
    static GameManager* instance(Engine& engine);

    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace revline
