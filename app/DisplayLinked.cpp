// For programs with the display linked in (tests, benchmarks): it is always there.
#include "app/Display.h"

extern "C" const revline::DisplayFunctions* revline_display_functions();

namespace revline {

const DisplayFunctions* display(std::string&) { return revline_display_functions(); }
const DisplayFunctions* loadedDisplay() { return revline_display_functions(); }

}  // namespace revline
