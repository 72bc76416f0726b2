#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace revline {

class Engine;

// Reads the player's settings from `file` (none: defaults, kept in memory only) into the engine's
// SettingsService and makes the sound output follow their volumes. A damaged file is one warning.
void installSettings(Engine& engine, std::optional<std::filesystem::path> file);

// Where a run keeps its settings: beside the other configuration, except for a run on an
// in-memory progress store (tests, screenshots), which must leave the player's settings alone.
std::optional<std::filesystem::path> settingsFileFor(const std::string& prefsPath);

}  // namespace revline
