#pragma once

namespace revline {

class Runner;

// Script commands about where objects are and how they stand: move, place, keep-inside,
// expect-position, expect-rotation.
void installPoseCommands(Runner& runner);

}  // namespace revline
