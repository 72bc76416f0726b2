/*
 * Adds the commands that rest on the platform and window modules to the runner's table. The
 * handlers ask the runner for its engine when they are called, so they still reach the right one
 * after a restart has replaced it.
 */
#include "app/RunnerExtensions.h"

#include "app/CircuitCommands.h"
#include "app/GamepadCommands.h"
#include "app/Runner.h"
#include "app/WindowedCommands.h"
#include "platform/ads/InstallAdsNetwork.h"
#include "platform/web/WebOpener.h"

namespace revline {

void installRunnerExtensions(Runner& runner, const AppOptions& /*options*/) {
    installScreenshotCommand(runner);
    installGamepadCommands(runner);
    installCircuitCommands(runner);
    runner.addCommand("expect-url", 1, 1, [&runner](const std::vector<std::string>& a) {
        const auto failure = webAddressExpectationFailure(runner.engine(), a[0]);
        return failure ? CommandResult::fail(*failure) : CommandResult::passed();
    });
    // A problem here counts as a script error, exit status 2, whereas a mismatch in expect-url is
    // a failed expectation, status 1.
    runner.addCommand("ads", 2, 3, [&runner](const std::vector<std::string>& a) {
        const auto problem = runAdsCommand(runner.engine(), a);
        return problem ? CommandResult::error(*problem) : CommandResult::ok();
    });
}

}  // namespace revline
