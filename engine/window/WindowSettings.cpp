#include "engine/window/WindowSettings.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/settings/Settings.h"

namespace revline {

std::filesystem::path WindowSettings::defaultFile() { return configDirectory() / "window.json"; }

WindowSettings WindowSettings::load(const std::filesystem::path& file, std::string& warning) {
    WindowSettings s;
    std::ifstream in(file);
    if (!in) return s;
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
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
        out = std::clamp(j[key].get<int>(), lo, hi);
    };
    readInt("width", s.width, 320, 16384);
    readInt("height", s.height, 200, 16384);
    if (j.contains("fullscreen")) {
        if (j["fullscreen"].is_boolean()) s.fullscreen = j["fullscreen"].get<bool>();
        else warning = file.string() + ": \"fullscreen\" should be true or false";
    }
    return s;
}

bool WindowSettings::save(const std::filesystem::path& file, std::string& error) const {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Write beside and rename, so a crash mid-write never leaves half a file.
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        if (!out) {
            error = file.string() + ": cannot write window settings";
            return false;
        }
        out << nlohmann::json{{"width", width}, {"height", height}, {"fullscreen", fullscreen}}.dump(2) << '\n';
        if (!out) {
            error = file.string() + ": cannot write window settings";
            return false;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        error = file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace revline
