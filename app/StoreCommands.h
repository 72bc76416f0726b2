#pragma once

namespace revline {

class Runner;

// The progress store: `prefs set-int|set-float|set-string|delete|clear`, `expect-int`,
// `expect-float`, `expect-string`, `expect-absent`.
void installStoreCommands(Runner& runner);

}  // namespace revline
