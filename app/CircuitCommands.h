#pragma once

namespace revline {

class Runner;

// `place-on-circuit PATH SHARE [ACROSS [TURN]]`: an object put on the scene's circuit by how far
// round the lap, so race scenarios hold when a circuit is laid out again.
void installCircuitCommands(Runner& runner);

}  // namespace revline
