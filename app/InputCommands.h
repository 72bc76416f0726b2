#pragma once

namespace revline {

class Runner;

// Devices as a player uses them: keys, named axes, the mouse and touches.
void installInputCommands(Runner& runner);

}  // namespace revline
