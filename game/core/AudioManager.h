#pragma once
// The sound settings panel: two switches (music, sound effects), each shown as an on and an off
// button with a label per state. Pressing a switch writes the store at once; the music player
// picks the change up on its own.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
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
};

}  // namespace revline
