#pragma once

namespace revline {

class Runner;

// Components by TYPE.MEMBER and the widgets: `click`, `call`, `set`, `expect-text`,
// `expect-field`, `expect-playing`.
void installComponentCommands(Runner& runner);

}  // namespace revline
