#pragma once
#include <optional>
#include <string>
#include <vector>

namespace revline {

class Engine;

// Installs the simulated ads network with the settings from AdSettings::defaultPath(). Headless
// runs get a network that loads nothing by itself (the runner's `ads` commands drive it).
void installAdsNetwork(Engine& engine, bool headless);

// The runner's `ads` command: `ready ID`, `finish ID finished|skipped|failed`, `error TEXT`.
// Returns a message when the arguments are wrong or no network is installed.
std::optional<std::string> runAdsCommand(Engine& engine, const std::vector<std::string>& args);

}  // namespace revline
