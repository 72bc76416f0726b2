#pragma once

namespace revline {

// The game's version, X.Y.Z, as set once in CMakeLists.txt.
const char* revlineVersion();

}  // namespace revline
