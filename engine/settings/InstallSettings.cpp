/*
 * Loads the player's settings into the engine's SettingsService, passes them on to the audio
 * volumes and the seats' bindings whenever they change, and chooses the settings file for a run.
 */
#include "engine/settings/InstallSettings.h"

#include "engine/core/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/Seat.h"
#include "engine/settings/SettingsService.h"

namespace revline {

namespace {
// Kept with the engine: the sound output follows the volumes for the engine's whole life.
struct VolumesLink {
    Connection connection;
};
}  // namespace

void installSettings(Engine& engine, std::optional<std::filesystem::path> file) {
    SettingsService& service = engine.shared<SettingsService>();
    service.open(std::move(file), [&engine](const std::string& w) { engine.log().warning(w); });
    // listen calls its function at once, so coming after open it starts with the loaded values.
    // Percentages become fractions: 80 gives 0.8.
    engine.shared<VolumesLink>().connection = service.listen([&engine](const Settings& s) {
        engine.audio().setVolumes({s.masterVolume / 100.0f, s.musicVolume / 100.0f, s.effectsVolume / 100.0f});
        engine.shared<Seats>().setBindings(s.bindings);
    });
}

std::optional<std::filesystem::path> settingsFileFor(const std::string& prefsPath) {
    const std::filesystem::path dir = configDirectory();
    if (prefsPath == ":memory:" || dir.empty()) return std::nullopt;
    return dir / "settings.json";
}

}  // namespace revline
