/*
 * Converts the player's settings to and from JSON. Loading starts from the defaults and replaces a
 * value only when its entry is usable, so one bad entry doesn't cost the player the rest, and only
 * the first problem is put into the warning. Choices are stored by name through small tables that
 * loading and saving share. The keys are spelled out separately in loadSettings and saveSettings
 * and must be kept the same in both.
 */
#include "engine/settings/Settings.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/files/FileAccess.h"
#include "engine/files/UserFolders.h"

namespace revline {
namespace {

// A choice settings.json holds by name.
template <class E>
struct Named {
    E value;
    const char* name;
};
// These names are what the settings file holds, so changing one makes files with the old name fall
// back to the default with a warning.
constexpr Named<TouchControls> touchNames[] = {
    {TouchControls::Auto, "auto"}, {TouchControls::On, "on"}, {TouchControls::Off, "off"}};
constexpr Named<SpeedUnit> speedUnitNames[] = {{SpeedUnit::Mph, "mph"}, {SpeedUnit::Kmh, "km/h"}};
constexpr Named<SplitLayout> splitScreenNames[] = {
    {SplitLayout::Auto, "auto"}, {SplitLayout::SideBySide, "side by side"}, {SplitLayout::Stacked, "stacked"}};

// A value that isn't in the table gets the first entry's name, so the result is never null.
template <class E, std::size_t N>
const char* nameOf(const Named<E> (&names)[N], E value) {
    for (const Named<E>& n : names)
        if (n.value == value) return n.name;
    return names[0].name;
}

// The value named by `j`, or none when it names none of them.
template <class E, std::size_t N>
std::optional<E> valueNamed(const Named<E> (&names)[N], const nlohmann::json& j) {
    for (const Named<E>& n : names)
        if (j.is_string() && j.get<std::string>() == n.name) return n.value;
    return std::nullopt;
}

}  // namespace

const char* speedUnitName(SpeedUnit u) { return nameOf(speedUnitNames, u); }
const char* splitScreenName(SplitLayout s) { return nameOf(splitScreenNames, s); }

// 10 m/s gives 36 km/h or about 22.4 mph. Any unit other than Kmh is treated as mph.
float speedIn(SpeedUnit unit, float metresPerSecond) {
    return metresPerSecond * (unit == SpeedUnit::Kmh ? 3.6f : 2.2369363f);
}

const char* touchControlsName(TouchControls t) { return nameOf(touchNames, t); }

std::filesystem::path configDirectory() { return UserFolders::game(UserFolder::Config); }

Settings loadSettings(const std::filesystem::path& file, std::string& warning) {
    Settings s;
    const files::FileBytes read = files::readFile(file, files::kSettingsLimit);
    // No file is the normal state before the first save, so it gives no warning.
    if (read.status == files::ReadStatus::Missing) return s;
    if (!read.ok()) {
        warning = file.string() + " " + read.problem + ", using the default settings";
        return s;
    }
    // With exceptions turned off, malformed text comes back as a discarded value, which is tested
    // next.
    const nlohmann::json j = nlohmann::json::parse(read.bytes, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        warning = file.string() + ": damaged settings file, using the default settings";
        return s;
    }
    // One warning for the whole file, naming the first bad entry; the others keep their defaults.
    const auto bad = [&](const char* key, const char* expected) {
        if (warning.empty())
            warning = file.string() + ": \"" + key + "\" should be " + expected + ", using its default";
    };
    // Out of range is not an error: a renderScale of 20 becomes 50 without a warning. Fractions
    // are rounded, so 79.6 becomes 80.
    const auto readPercent = [&](const char* key, int& out, int lo) {
        if (!j.contains(key)) return;
        if (!j[key].is_number()) return bad(key, "a number");
        // Clamped as a number first: 1e300 is 100%, where a cast to int first would not be.
        out = static_cast<int>(std::lround(std::clamp(j[key].get<double>(), static_cast<double>(lo), 100.0)));
    };
    const auto readBool = [&](const char* key, bool& out) {
        if (!j.contains(key)) return;
        if (!j[key].is_boolean()) return bad(key, "true or false");
        out = j[key].get<bool>();
    };
    readPercent("masterVolume", s.masterVolume, 0);
    readPercent("musicVolume", s.musicVolume, 0);
    readPercent("effectsVolume", s.effectsVolume, 0);
    readBool("vsync", s.vsync);
    readBool("shadows", s.shadows);
    readBool("dynamicResolution", s.dynamicResolution);
    readPercent("renderScale", s.renderScale, Settings::minRenderScale);
    if (j.contains("quality")) {
        const nlohmann::json& q = j["quality"];
        // An unknown name leaves quality empty, the same as a file that has no such entry.
        const bool known = q.is_string() && (q == "low" || q == "medium" || q == "high");
        if (known) s.quality = q.get<std::string>();
        else bad("quality", "\"low\", \"medium\" or \"high\"");
    }
    // The table's enum must match the type of out. The expected text is written by hand at the
    // calls, so a new name in a table has to be added there as well.
    const auto readChoice = [&](const char* key, const auto& names, auto& out, const char* expected) {
        if (!j.contains(key)) return;
        if (const auto value = valueNamed(names, j[key])) out = *value;
        else bad(key, expected);
    };
    readChoice("touchControls", touchNames, s.touchControls, "\"auto\", \"on\" or \"off\"");
    readChoice("speedUnit", speedUnitNames, s.speedUnit, "\"mph\" or \"km/h\"");
    readChoice("splitScreen", splitScreenNames, s.splitScreen, "\"auto\", \"side by side\" or \"stacked\"");
    if (j.contains("bindings")) {
        std::string problem;
        s.bindings = bindingsFromJson(j["bindings"], problem);
        // The returned bindings are kept even when a problem was reported, and an earlier warning
        // takes precedence over it.
        if (!problem.empty() && warning.empty()) warning = file.string() + ": " + problem;
    }
    return s;
}

// Builds the document afresh, so keys in the old file that aren't known here are dropped.
// fullscreen and windowSize are left out on purpose, as the window stores them.
bool saveSettings(const Settings& s, const std::filesystem::path& file, std::string& error) {
    nlohmann::json j = {{"masterVolume", s.masterVolume},
                        {"musicVolume", s.musicVolume},
                        {"effectsVolume", s.effectsVolume},
                        {"vsync", s.vsync},
                        {"shadows", s.shadows},
                        {"dynamicResolution", s.dynamicResolution},
                        {"renderScale", s.renderScale},
                        {"touchControls", touchControlsName(s.touchControls)},
                        {"speedUnit", speedUnitName(s.speedUnit)},
                        {"splitScreen", splitScreenName(s.splitScreen)}};
    // Left out while empty, because loadSettings would report an empty string as a bad entry.
    if (!s.quality.empty()) j["quality"] = s.quality;
    j["bindings"] = bindingsToJson(s.bindings);
    std::string why;
    if (files::writeFile(file, j.dump(2) + "\n", why)) return true;
    error = file.string() + ": cannot write the settings (" + why + ")";
    return false;
}

}  // namespace revline
