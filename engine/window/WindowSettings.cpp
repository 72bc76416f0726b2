/*
 * Turns the window's size and mode into a small JSON file and back. load() starts from the
 * defaults and replaces each value that is present and of the right type, so a bad entry costs
 * only itself. Problems are reported as text; when several entries are bad, warning holds the
 * last.
 */
#include "engine/window/WindowSettings.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/files/FileAccess.h"
#include "engine/settings/Settings.h"

namespace revline {

std::filesystem::path WindowSettings::defaultFile() {
    const std::filesystem::path dir = configDirectory();
    // An empty directory gives an empty path, not a window.json in the working directory.
    return dir.empty() ? dir : dir / "window.json";
}

WindowSettings WindowSettings::load(const std::filesystem::path& file, std::string& warning) {
    WindowSettings s;
    const files::FileBytes read = files::readFile(file, files::kSettingsLimit);
    if (read.status == files::ReadStatus::Missing) return s;
    if (!read.ok()) {
        warning = file.string() + " " + read.problem + ", using the defaults";
        return s;
    }
    // With exceptions off, malformed text comes back as a discarded value, tested next.
    const nlohmann::json j = nlohmann::json::parse(read.bytes, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        warning = file.string() + ": not a window settings file, using the defaults";
        return s;
    }
    const auto readInt = [&](const char* key, int& out, int lo, int hi) {
        if (!j.contains(key)) return;
        if (!j[key].is_number_integer()) {
            warning = file.string() + ": \"" + key + "\" should be a whole number";
            return;
        }
        // Clamped as a number: a size past what an int holds must not wrap round first.
        out = static_cast<int>(std::clamp(j[key].get<double>(), static_cast<double>(lo), static_cast<double>(hi)));
    };
    // A width of 100 becomes 320 and 5000000000 becomes 16384; 800.5 is refused and leaves the
    // default.
    readInt("width", s.width, 320, 16384);
    readInt("height", s.height, 200, 16384);
    if (j.contains("fullscreen")) {
        if (j["fullscreen"].is_boolean()) s.fullscreen = j["fullscreen"].get<bool>();
        else warning = file.string() + ": \"fullscreen\" should be true or false";
    }
    return s;
}

bool WindowSettings::save(const std::filesystem::path& file, std::string& error) const {
    const nlohmann::json j{{"width", width}, {"height", height}, {"fullscreen", fullscreen}};
    std::string why;
    if (files::writeFile(file, j.dump(2) + "\n", why)) return true;
    error = file.string() + ": cannot write window settings (" + why + ")";
    return false;
}

}  // namespace revline
