#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace revline {

class AudioSource;

// The pause menu: Escape slows the game to `SlowTimeAmount`, shows the pause panel, hides the HUD
// and winds every sound down; the panel's garage button leaves for the garage. While paused the
// drive is held (DrivePause): the cars stand still and the lap and race clocks stop.
//
// The wind-down multiplies each active source's pitch by `SlowTimeAmount` every frame. When it
// stops, or this component goes away, each source gets back the pitch it had before, unless its
// owner has set a new pitch since. The audio output never gets a pitch below kMinPitch.
class EscToMenu : public Component {
public:
    static constexpr float kMinPitch = 0.01f;

    Ref<GameObject> PauseMenu;
    Ref<GameObject> CarUI;
    std::string GarageScene;
    bool IsPause = false;
    bool SlowTime = true;
    float SlowTimeAmount = 0.3f;
    bool SlowPitch = true;
    bool IsPitched = false;
    std::vector<Ref<AudioSource>> Sources;
    // Shown while a gamepad pulled out mid-drive holds the game paused (optional).
    Ref<GameObject> PadNotice;

    void MakePause();
    void GoToGarage();

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Wound {
        Ref<AudioSource> source;
        float before = 1;  // the pitch to give back
        float logical = 1;  // where the wind-down has got to
        float written = 1;  // what was last handed to the source
    };
    void setPaused(bool on);
    void followPads();
    void windDown();
    void restorePitches();
    std::vector<Wound> wound_;
    int padsSeen_ = 0;
    bool pausedForPad_ = false;
};

}  // namespace revline
