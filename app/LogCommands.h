#pragma once

namespace revline {

class Runner;

// `expect-log [warning|info|error] "TEXT"` and `expect-no-log "TEXT"`, each reading on from the
// last line expect-log matched.
void installLogCommands(Runner& runner);

}  // namespace revline
