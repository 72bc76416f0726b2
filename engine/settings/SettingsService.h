#pragma once

// The live settings of one run: what the settings screen changes and what the window, the
// renderer and the sound output follow. Reached from anywhere as engine.shared<SettingsService>().

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Signal.h"
#include "engine/settings/Settings.h"

namespace revline {

class SettingsService {
public:
    using Listener = std::function<void(const Settings&)>;
    using WarningSink = std::function<void(const std::string&)>;

    // Reads `file` (none: keep the settings in memory only). Problems go to `warn`, once each.
    void open(std::optional<std::filesystem::path> file, WarningSink warn);
    const std::optional<std::filesystem::path>& file() const { return file_; }

    const Settings& get() const { return settings_; }
    // Takes new settings: every listener hears of them at once, and the file is rewritten.
    void set(const Settings& settings);
    // Takes a value the game did not choose (the window went fullscreen by its own key): the
    // listeners hear of it, nothing is written.
    void adopt(const Settings& settings);

    // `fn` is called now and after every change, for as long as the connection is kept.
    [[nodiscard]] Connection listen(Listener fn);

private:
    void tell();

    Settings settings_;
    std::optional<std::filesystem::path> file_;
    WarningSink warn_;
    bool writeWarned_ = false;
    Signal<const Settings&> changed_;
};

}  // namespace revline
