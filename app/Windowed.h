#pragma once
#include "app/AppOptions.h"

namespace revline {

// Plays the game in a window (and runs options.script in it, if any). Returns the exit status.
int runWindowed(const AppOptions& options);

}  // namespace revline
