#pragma once

namespace revline {

class Runner;

// `expect-focus PATH|none`: the control on PATH has the keyboard focus (or nothing has).
void installUiCommands(Runner& runner);

}  // namespace revline
