#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace revline {

class AudioSource;
class Text;

// The pause menu: Escape slows the game to `SlowTimeAmount`, shows the pause panel, hides the HUD
// and winds every sound down; the panel's garage button leaves for the garage. While paused the
// drive is held (DrivePause): the cars stand still and the lap and race clocks stop. There is
// one pause for every player: any of them opens and closes it.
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
    // Shown while a gamepad pulled out mid-drive holds the game paused (optional); its text names
    // the player whose gamepad it was when two play.
    Ref<GameObject> PadNotice;
    Ref<Text> PadNoticeText;
    // The other players' HUDs, hidden and shown with CarUI.
    std::vector<Ref<GameObject>> PlayerHuds;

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
    // Whether a player's gamepad (any gamepad, for one at every device) is plugged in.
    bool padPresent(std::size_t player) const;
    void windDown();
    void restorePitches();
    std::vector<Wound> wound_;
    std::vector<bool> padSeen_;  // per player, at the last frame
    std::vector<bool> padLost_;  // pulled out and not back yet
    bool pausedForPad_ = false;
};

}  // namespace revline
