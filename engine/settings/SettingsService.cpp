#include "engine/settings/SettingsService.h"

#include "engine/files/FileAccess.h"

namespace revline {

void SettingsService::open(std::optional<std::filesystem::path> file, WarningSink warn) {
    file_ = std::move(file);
    warn_ = std::move(warn);
    writeWarned_ = false;
    Settings loaded;
    if (file_) {
        std::string warning;
        loaded = loadSettings(*file_, warning);
        if (!warning.empty() && warn_) warn_(warning);
        // Whatever stands at the path (a folder) will stop the writes too: one warning says it all.
        writeWarned_ = files::openForReading(*file_, files::kSettingsLimit).status == files::ReadStatus::Refused;
    }
    // The window's own memory decides these.
    loaded.fullscreen = settings_.fullscreen;
    loaded.windowSize = settings_.windowSize;
    settings_ = loaded;
    tell();
}

void SettingsService::set(const Settings& settings) {
    if (settings == settings_) return;
    settings_ = settings;
    if (file_) {
        std::string error;
        if (saveSettings(settings_, *file_, error)) writeWarned_ = false;
        else if (!writeWarned_ && warn_) {
            writeWarned_ = true;  // a full disk must not flood the log at every slider step
            warn_(error);
        }
    }
    tell();
}

void SettingsService::adopt(const Settings& settings) {
    if (settings == settings_) return;
    settings_ = settings;
    tell();
}

Connection SettingsService::listen(Listener fn) {
    fn(settings_);
    return changed_.connect(std::move(fn));
}

void SettingsService::tell() { changed_.emit(settings_); }

}  // namespace revline
