#pragma once
// The settings screen: sound levels, display (fullscreen, window size, v-sync), graphics, speed
// units and touch controls. Each control applies its setting at once and the settings file (or
// the window, for its size) keeps it; the screen shows the settings as they are, also when they
// change behind it (F11, the window dragged to another size). The touch options show once a touch
// screen has been used, or when they are set to something else than automatic. The music and
// effects sliders show their switches ("isMusic", "isSFX"): off is 0 and "Off", and 0 turns off.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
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
    std::vector<Ref<GameObject>> TouchOptions;
    Ref<Text> WindowSizeValue;
    Ref<Text> SpeedUnitValue;
    Ref<Text> SplitScreenValue;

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
    // The window sizes that fit the display, smallest first, round again.
    void NextWindowSize();
    // Mph, then km/h.
    void NextSpeedUnit();
    void NextSplitScreen();

    void OnEnable() override;
    void LateUpdate() override;

private:
    template <class F>
    void change(F&& edit);
    void show(const Settings& s);
    void setLevel(std::string_view switchKey, int Settings::*level, float v);
    bool switchedOn(std::string_view switchKey) const;
    void showTouchOptions(const Settings& s);
    bool showing_ = false;
    Settings shown_;
    bool musicOn_ = true;
    bool effectsOn_ = true;
};

}  // namespace revline
