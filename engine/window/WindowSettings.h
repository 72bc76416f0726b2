#pragma once

#include <filesystem>
#include <string>

namespace revline {

// The window's size and mode between runs, kept in $XDG_CONFIG_HOME/revline/window.json.
struct WindowSettings {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;

    // $XDG_CONFIG_HOME/revline/window.json, else ~/.config/revline/window.json.
    static std::filesystem::path defaultFile();
    // Defaults when the file is absent; defaults and a `warning` naming the file when it is unreadable.
    static WindowSettings load(const std::filesystem::path& file, std::string& warning);
    bool save(const std::filesystem::path& file, std::string& error) const;
    bool operator==(const WindowSettings&) const = default;
};

}  // namespace revline
