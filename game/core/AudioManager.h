#pragma once
// The sound settings panel: two switches (music, sound effects), each shown as an on and an off
// button with a label per state. Pressing a switch writes the store at once; the music player
// picks the change up on its own. The store is the one record of the switches: the panel follows
// it whoever writes it (another panel's switch, the settings' volume sliders), and turning a sound
// on whose volume is at 0 brings the volume back, so ON is never silent.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/ui/Widgets.h"

namespace revline {

class AudioManager : public Component {
public:
    static constexpr const char* kHighlight = "#FFFFFF";
    static constexpr const char* kDim = "#222222";

    Ref<GameObject> musicOffButton;
    Ref<GameObject> musicOnButton;
    Ref<GameObject> effectsOffButton;
    Ref<GameObject> effectsOnButton;
    Ref<Text> musicOffLabel;
    Ref<Text> musicOnLabel;
    Ref<Text> effectsOffLabel;
    Ref<Text> effectsOnLabel;

    void MusicOFFPressed();
    void MusicONPressed();
    void SFXOFFPressed();
    void SFXONPressed();

    void Start() override;

private:
    void showMusic(bool on);
    void showEffects(bool on);
    // The switches as the store has them now (an odd value leaves a display as it is).
    void followStore();

    Connection storeWatched_;
};

}  // namespace revline
