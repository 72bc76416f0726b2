#pragma once
// The settings screen: sound levels, display and graphics, touch controls. Each control applies
// its setting at once and the settings file keeps it; the screen shows the stored settings each
// time it opens.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Widgets.h"

namespace revline {

class SettingsScreen : public Component {
public:
    Ref<Slider> MasterVolume;
    Ref<Slider> MusicVolume;
    Ref<Slider> EffectsVolume;
    Ref<Text> MasterValue;
    Ref<Text> MusicValue;
    Ref<Text> EffectsValue;
    Ref<Toggle> Fullscreen;
    Ref<Toggle> Vsync;
    Ref<Toggle> Shadows;
    Ref<Text> QualityValue;
    Ref<Toggle> DynamicResolution;
    // Greyed while the resolution follows the frame time.
    Ref<Slider> RenderScale;
    Ref<Text> RenderScaleValue;
    Ref<Text> TouchControlsValue;

    void SetMasterVolume(float percent);
    void SetMusicVolume(float percent);
    void SetEffectsVolume(float percent);
    void SetFullscreen(bool on);
    void SetVsync(bool on);
    void SetShadows(bool on);
    void SetDynamicResolution(bool on);
    void SetRenderScale(float percent);
    // Low, medium, high, round again.
    void NextQuality();
    // Auto, then always on, then off.
    void NextTouchControls();

    void OnEnable() override;
    void LateUpdate() override;

private:
    template <class F>
    void change(F&& edit);
    void show(const Settings& s);
    bool showing_ = false;
};

}  // namespace revline
