#pragma once

namespace revline {

class Runner;

// `players N [DEVICE...]`: who plays at which device (engine/input/Seat.h).
void installSeatCommands(Runner& runner);

}  // namespace revline
