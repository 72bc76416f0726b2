#include "engine/settings/Settings.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

namespace revline {
namespace {

struct TouchName {
    TouchControls value;
    const char* name;
};
constexpr TouchName touchNames[] = {
    {TouchControls::Auto, "auto"}, {TouchControls::On, "on"}, {TouchControls::Off, "off"}};

}  // namespace

const char* touchControlsName(TouchControls t) {
    for (const TouchName& n : touchNames)
        if (n.value == t) return n.name;
    return "auto";
}

std::filesystem::path configDirectory() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config) return std::filesystem::path(config) / "revline";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".config" / "revline";
}

Settings loadSettings(const std::filesystem::path& file, std::string& warning) {
    Settings s;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return s;
    std::string text;
    if (std::filesystem::is_regular_file(file, ec)) {
        std::ifstream in(file, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        warning = file.string() + ": damaged settings file, using the default settings";
        return s;
    }
    // One warning for the whole file, naming the first bad entry; the others keep their defaults.
    const auto bad = [&](const char* key, const char* expected) {
        if (warning.empty())
            warning = file.string() + ": \"" + key + "\" should be " + expected + ", using its default";
    };
    const auto readPercent = [&](const char* key, int& out, int lo) {
        if (!j.contains(key)) return;
        if (!j[key].is_number()) return bad(key, "a number");
        out = std::clamp(static_cast<int>(j[key].get<double>() + 0.5), lo, 100);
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
        const bool known = q.is_string() && (q == "low" || q == "medium" || q == "high");
        if (known) s.quality = q.get<std::string>();
        else bad("quality", "\"low\", \"medium\" or \"high\"");
    }
    if (j.contains("touchControls")) {
        const nlohmann::json& t = j["touchControls"];
        bool known = false;
        for (const TouchName& n : touchNames)
            if (t.is_string() && t.get<std::string>() == n.name) {
                s.touchControls = n.value;
                known = true;
            }
        if (!known) bad("touchControls", "\"auto\", \"on\" or \"off\"");
    }
    return s;
}

bool saveSettings(const Settings& s, const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const std::filesystem::path temporary = file.string() + ".tmp";
    nlohmann::json j = {{"masterVolume", s.masterVolume},
                        {"musicVolume", s.musicVolume},
                        {"effectsVolume", s.effectsVolume},
                        {"vsync", s.vsync},
                        {"shadows", s.shadows},
                        {"dynamicResolution", s.dynamicResolution},
                        {"renderScale", s.renderScale},
                        {"touchControls", touchControlsName(s.touchControls)}};
    if (!s.quality.empty()) j["quality"] = s.quality;
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << j.dump(2) << '\n';
        out.flush();
        if (!out) {
            error = file.string() + ": cannot write the settings";
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        error = file.string() + ": cannot write the settings (" + ec.message() + ")";
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace revline
