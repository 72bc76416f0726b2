#include "app/RunnerExtensions.h"

#include "app/Runner.h"

namespace revline {

void installRunnerExtensions(Runner& /*runner*/, const AppOptions& /*options*/) {
    // Modules add their commands here as they land.
}

}  // namespace revline
