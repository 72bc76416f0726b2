#pragma once

// The player's settings: sound levels, display and graphics choices, touch controls, speed units
// and the controls' bindings. They live in
// $XDG_CONFIG_HOME/revline/settings.json (not in the progress store: clearing progress keeps
// them). Fullscreen and the window size are remembered by the window itself, so not written here.

#include <filesystem>
#include <string>

#include "engine/input/Bindings.h"

namespace revline {

enum class TouchControls { Auto, On, Off };
// How the HUD (and anything else) shows speeds.
enum class SpeedUnit { Mph, Kmh };
// Where two players' views go: side by side on a wide window (Auto), or always so, or always one
// above the other.
enum class SplitLayout { Auto, SideBySide, Stacked };

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

struct Settings {
    // Volumes in percent, 0..100.
    int masterVolume = 100;
    int musicVolume = 80;
    int effectsVolume = 100;
    bool fullscreen = false;
    // The window's size when it is not fullscreen. Like fullscreen, the window remembers it
    // (window.json) and it is not written here; headless runs keep the reference size.
    PixelSize windowSize{1280, 720};
    bool vsync = true;
    // Graphics quality: "low", "medium" or "high"; empty until the first start chooses one for
    // the machine (render::RenderSystem::automaticPreset) and stores it.
    std::string quality;
    bool shadows = true;
    // On: the 3D scene's scale follows the frame time between 50 and 100%; off: it stays at renderScale.
    bool dynamicResolution = true;
    int renderScale = 100;  // percent of the window's resolution, 50..100
    // Auto: the steering buttons show once a touch screen has been used.
    TouchControls touchControls = TouchControls::Auto;
    SpeedUnit speedUnit = SpeedUnit::Mph;
    SplitLayout splitScreen = SplitLayout::Auto;
    // The keys and gamepad inputs of every action (the controls page).
    Bindings bindings = Bindings::defaults();

    static constexpr int minRenderScale = 50;

    bool operator==(const Settings&) const = default;
    // Whether on-screen driving controls should show, given whether a touch screen is in use.
    bool touchControlsShown(bool touchInUse) const {
        return touchControls == TouchControls::On || (touchControls == TouchControls::Auto && touchInUse);
    }
};

const char* touchControlsName(TouchControls t);  // "auto", "on", "off"
const char* speedUnitName(SpeedUnit u);  // "mph", "km/h": in settings.json and on screen
const char* splitScreenName(SplitLayout s);  // "auto", "side by side", "stacked"
// A speed of `metresPerSecond` in `unit`.
float speedIn(SpeedUnit unit, float metresPerSecond);

// $XDG_CONFIG_HOME/revline, else ~/.config/revline; empty when no home folder is known.
std::filesystem::path configDirectory();

// Reading and writing the settings file. A missing file gives the defaults; a damaged one the
// defaults and `warning` naming the file. Values out of range are brought into range.
Settings loadSettings(const std::filesystem::path& file, std::string& warning);
// Written beside and renamed, so a crash mid-write leaves the old file. False and `error` naming
// the file when it cannot be written.
bool saveSettings(const Settings& settings, const std::filesystem::path& file, std::string& error);

}  // namespace revline
