/*
 * Adds the ads network to the engine as a system, built from its settings file, and turns text
 * commands into ready, finish and error events on that same network, which it looks up again
 * through the engine.
 */
#include "platform/ads/InstallAdsNetwork.h"

#include <memory>

#include "engine/core/Engine.h"
#include "platform/ads/AdNetwork.h"

namespace revline {

void installAdsNetwork(Engine& engine, bool headless) {
    std::string warning;
    AdSettings settings = AdSettings::load(AdSettings::defaultPath(), &warning);
    if (!warning.empty()) engine.log().warning(warning);
    engine.addSystem(std::make_unique<AdNetwork>(engine, std::move(settings), !headless));
}

std::optional<std::string> runAdsCommand(Engine& engine, const std::vector<std::string>& args) {
    AdNetwork* network = AdNetwork::of(engine);
    if (!network) return "no ads network is installed";
    const std::string what = args.empty() ? "" : args[0];
    // Each branch tests the exact argument count before reading args[1] or args[2], so a known
    // word with too few or too many arguments falls through to the usage message.
    if (what == "ready" && args.size() == 2) {
        network->makeReady(args[1]);
    } else if (what == "finish" && args.size() == 3) {
        AdResult result;
        if (!parseAdResult(args[2], result))
            return "ads finish: result must be finished, skipped or failed, got \"" + args[2] + "\"";
        network->finish(args[1], result);
    } else if (what == "error" && args.size() == 2) {
        network->raiseError(args[1]);
    } else {
        return "expected ads ready ID | ads finish ID finished|skipped|failed | ads error TEXT";
    }
    return std::nullopt;
}

}  // namespace revline
