#pragma once
#include "app/AppOptions.h"

namespace revline {

class Runner;

// Commands that come from modules beyond the engine core (ads network, web addresses, screenshots).
void installRunnerExtensions(Runner& runner, const AppOptions& options);

}  // namespace revline
