/*
 * Connects the settings screen's controls to the settings service. A control's handler goes
 * through change(), which edits a copy of the settings, hands it to the service and calls show()
 * to redraw everything from what the service then holds. The music and effects switches are the
 * exception: they live in the prefs store, apart from their levels. While show() fills the
 * controls, showing_ keeps their handlers from writing anything back, and LateUpdate redraws when
 * a setting was changed elsewhere.
 */
#include "game/menus/SettingsScreen.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/settings/SettingsService.h"
#include "engine/settings/WindowSizes.h"
#include "game/core/ProgressKeys.h"

namespace revline {
namespace {

// Rounds to the nearest whole number after limiting the range: 49.6 gives 50, and 130 gives 100.
int percent(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 100.0f))); }

std::string percentText(int v) { return std::to_string(v) + "%"; }

// Auto leaves the switch for the last return, which also covers a value outside the enum.
const char* touchLabel(TouchControls t) {
    switch (t) {
    case TouchControls::On: return "Always";
    case TouchControls::Off: return "Never";
    case TouchControls::Auto: break;
    }
    return "With a touch screen";
}

const char* splitScreenLabel(SplitLayout s) {
    switch (s) {
    case SplitLayout::SideBySide: return "Side by side";
    case SplitLayout::Stacked: return "One above the other";
    case SplitLayout::Auto: break;
    }
    return "By window width";
}

// An empty quality means automatic. It has to be handled first, as the code below changes the
// first letter: "low" becomes "Low".
std::string qualityLabel(const std::string& q) {
    if (q.empty()) return "Automatic";
    std::string shown = q;
    shown[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(shown[0])));
    return shown;
}

}  // namespace

template <class F>
void SettingsScreen::change(F&& edit) {
    if (showing_) return;  // the screen copying the settings into its controls changes nothing
    SettingsService& service = engine().shared<SettingsService>();
    Settings s = service.get();
    edit(s);
    service.set(s);
    // Shows what the service now holds rather than `s`, so the controls follow the service if the
    // two differ.
    show(service.get());
}

void SettingsScreen::SetMasterVolume(float v) {
    change([&](Settings& s) { s.masterVolume = percent(v); });
}
// The music and effects sliders are their switches too: 0 turns the sound off (its level is kept
// for when it is turned on again), any other level turns it on at that level.
void SettingsScreen::setLevel(std::string_view switchKey, int Settings::*level, float v) {
    // Checked here as well as in change(), because the switch is written first. Otherwise show()
    // drawing a silenced slider at 0 could write to the store.
    if (showing_) return;
    const int p = percent(v);
    prefs().setInt(keys::str(switchKey), p > 0 ? 1 : 0);
    // From a level of 70, dragging to 0 stores the switch as 0 and leaves 70 in the settings;
    // dragging on to 30 stores 1 and the level 30.
    if (p > 0) change([&](Settings& s) { s.*level = p; });
    else show(engine().shared<SettingsService>().get());
}
void SettingsScreen::SetMusicVolume(float v) { setLevel(keys::IsMusic, &Settings::musicVolume, v); }
void SettingsScreen::SetEffectsVolume(float v) { setLevel(keys::IsSFX, &Settings::effectsVolume, v); }

// A switch that was never stored counts as on.
bool SettingsScreen::switchedOn(std::string_view switchKey) const {
    return prefs().getInt(keys::str(switchKey), 1) != 0;
}
void SettingsScreen::SetFullscreen(bool on) {
    change([&](Settings& s) { s.fullscreen = on; });
}
void SettingsScreen::SetVsync(bool on) {
    change([&](Settings& s) { s.vsync = on; });
}
void SettingsScreen::SetShadows(bool on) {
    change([&](Settings& s) { s.shadows = on; });
}
void SettingsScreen::SetDynamicResolution(bool on) {
    change([&](Settings& s) { s.dynamicResolution = on; });
}

void SettingsScreen::NextQuality() {
    // Automatic, being empty, takes the last branch and becomes "low". From there the button goes
    // round the three named levels and doesn't come back to automatic.
    change([](Settings& s) { s.quality = s.quality == "low" ? "medium" : s.quality == "medium" ? "high" : "low"; });
}

void SettingsScreen::SetRenderScale(float v) {
    // The slider can ask for as little as 0, so the lowest allowed scale is applied here. The
    // show() that follows moves the slider to the value in force.
    change([&](Settings& s) { s.renderScale = std::max(percent(v), Settings::minRenderScale); });
}

void SettingsScreen::NextTouchControls() {
    // Goes round Auto, On, Off and back to Auto.
    change([](Settings& s) {
        s.touchControls = s.touchControls == TouchControls::Auto ? TouchControls::On
                          : s.touchControls == TouchControls::On ? TouchControls::Off
                                                                 : TouchControls::Auto;
    });
}

void SettingsScreen::NextWindowSize() {
    // Read at each press, so the next size is chosen for the display area as it is now.
    const PixelSize usable = engine().shared<DisplayArea>().usable;
    change([&](Settings& s) { s.windowSize = nextWindowSize(usable, s.windowSize); });
}

void SettingsScreen::NextSpeedUnit() {
    change([](Settings& s) { s.speedUnit = s.speedUnit == SpeedUnit::Mph ? SpeedUnit::Kmh : SpeedUnit::Mph; });
}

void SettingsScreen::NextSplitScreen() {
    change([](Settings& s) {
        s.splitScreen = s.splitScreen == SplitLayout::Auto         ? SplitLayout::SideBySide
                        : s.splitScreen == SplitLayout::SideBySide ? SplitLayout::Stacked
                                                                   : SplitLayout::Auto;
    });
}

void SettingsScreen::show(const Settings& s) {
    // Kept for LateUpdate, which compares it with the service's settings to notice changes made
    // elsewhere.
    shown_ = s;
    // Must stay set until every control is filled. A handler called by setValue or setIsOn would
    // otherwise store half-copied values and call show() again.
    showing_ = true;
    const auto slider = [](const Ref<Slider>& sl, Ref<Text>& label, int v) {
        if (sl) sl->setValue(static_cast<float>(v));
        if (label) label->text = percentText(v);
    };
    // The switches aren't part of Settings, so comparing shown_ can't reveal a change in them;
    // these two copies do.
    musicOn_ = switchedOn(keys::IsMusic);
    effectsOn_ = switchedOn(keys::IsSFX);
    slider(MasterVolume, MasterValue, s.masterVolume);
    // A switched-off sound is drawn at 0 while its level stays in the settings: a level of 70 with
    // the switch off puts the slider at 0.
    slider(MusicVolume, MusicValue, musicOn_ ? s.musicVolume : 0);
    slider(EffectsVolume, EffectsValue, effectsOn_ ? s.effectsVolume : 0);
    // Has to follow the slider calls, which have just written a percentage into the same label. A
    // level of 0 reads "Off" even with the switch on.
    if (MusicValue && (!musicOn_ || s.musicVolume == 0)) MusicValue->text = "Off";
    if (EffectsValue && (!effectsOn_ || s.effectsVolume == 0)) EffectsValue->text = "Off";
    slider(RenderScale, RenderScaleValue, s.renderScale);
    // With dynamic resolution on, the label reads "Auto" in place of the stored scale, and the
    // slider is locked further down. The stored scale is kept and shows again when it is turned
    // off.
    if (RenderScaleValue && s.dynamicResolution) RenderScaleValue->text = "Auto";
    if (Fullscreen) Fullscreen->setIsOn(s.fullscreen);
    if (Vsync) Vsync->setIsOn(s.vsync);
    if (Shadows) Shadows->setIsOn(s.shadows);
    if (DynamicResolution) DynamicResolution->setIsOn(s.dynamicResolution);
    if (RenderScale) RenderScale->interactable = !s.dynamicResolution;
    if (QualityValue) QualityValue->text = qualityLabel(s.quality);
    if (TouchControlsValue) TouchControlsValue->text = touchLabel(s.touchControls);
    if (WindowSizeValue)
        WindowSizeValue->text = std::to_string(s.windowSize.width) + " x " + std::to_string(s.windowSize.height);
    if (SpeedUnitValue) SpeedUnitValue->text = speedUnitName(s.speedUnit);
    if (SplitScreenValue) SplitScreenValue->text = splitScreenLabel(s.splitScreen);
    showTouchOptions(s);
    showing_ = false;
}

// A machine that has never had a finger on its screen has no use for the touch options.
void SettingsScreen::showTouchOptions(const Settings& s) {
    // A choice other than Auto also keeps the options visible, so a player who picked Never can
    // still change it without touching the screen.
    const bool wanted = input().touchSeen() || s.touchControls != TouchControls::Auto;
    // Called every frame, so an option is switched only when its state differs.
    for (const Ref<GameObject>& option : TouchOptions)
        if (GameObject* o = option.get(); o && o->activeSelf() != wanted) o->setActive(wanted);
}

// Settings may have changed while the screen was disabled, so the controls are filled afresh.
void SettingsScreen::OnEnable() { show(engine().shared<SettingsService>().get()); }

// The window can change its mode (F11) or size while the screen is up; a touch can come.
void SettingsScreen::LateUpdate() {
    const Settings& now = engine().shared<SettingsService>().get();
    // A full redraw happens only when a setting or sound switch differs from what is drawn. A
    // first touch changes neither, so the touch options are checked on the other frames as well.
    if (now != shown_ || musicOn_ != switchedOn(keys::IsMusic) || effectsOn_ != switchedOn(keys::IsSFX)) show(now);
    else showTouchOptions(now);
}

}  // namespace revline

using revline::SettingsScreen;
// Scene data binds controls and buttons by these names, so a new setting needs its field and its
// operation listed here.
REVLINE_COMPONENT(
    SettingsScreen, field(&SettingsScreen::MasterVolume, "MasterVolume"),
    field(&SettingsScreen::MusicVolume, "MusicVolume"), field(&SettingsScreen::EffectsVolume, "EffectsVolume"),
    field(&SettingsScreen::MasterValue, "MasterValue"), field(&SettingsScreen::MusicValue, "MusicValue"),
    field(&SettingsScreen::EffectsValue, "EffectsValue"), field(&SettingsScreen::Fullscreen, "Fullscreen"),
    field(&SettingsScreen::Vsync, "Vsync"), field(&SettingsScreen::Shadows, "Shadows"),
    field(&SettingsScreen::QualityValue, "QualityValue"),
    field(&SettingsScreen::DynamicResolution, "DynamicResolution"), field(&SettingsScreen::RenderScale, "RenderScale"),
    field(&SettingsScreen::RenderScaleValue, "RenderScaleValue"),
    field(&SettingsScreen::TouchControlsValue, "TouchControlsValue"),
    field(&SettingsScreen::TouchOptions, "TouchOptions"), field(&SettingsScreen::WindowSizeValue, "WindowSizeValue"),
    field(&SettingsScreen::SpeedUnitValue, "SpeedUnitValue"),
    field(&SettingsScreen::SplitScreenValue, "SplitScreenValue"),
    op("SetMasterVolume", &SettingsScreen::SetMasterVolume), op("SetMusicVolume", &SettingsScreen::SetMusicVolume),
    op("SetEffectsVolume", &SettingsScreen::SetEffectsVolume), op("SetFullscreen", &SettingsScreen::SetFullscreen),
    op("SetVsync", &SettingsScreen::SetVsync), op("SetShadows", &SettingsScreen::SetShadows),
    op("SetDynamicResolution", &SettingsScreen::SetDynamicResolution),
    op("SetRenderScale", &SettingsScreen::SetRenderScale), op("NextQuality", &SettingsScreen::NextQuality),
    op("NextTouchControls", &SettingsScreen::NextTouchControls), op("NextWindowSize", &SettingsScreen::NextWindowSize),
    op("NextSpeedUnit", &SettingsScreen::NextSpeedUnit), op("NextSplitScreen", &SettingsScreen::NextSplitScreen))
