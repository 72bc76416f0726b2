#pragma once

namespace revline {

class Runner;

// Script commands about where objects are and how they stand: place, keep-inside, expect-rotation.
void installPoseCommands(Runner& runner);

}  // namespace revline
