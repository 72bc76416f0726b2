/*
 * Returns the version string that the build passes in as a macro.
 */
#include "app/Version.h"

#ifndef REVLINE_VERSION
#error "REVLINE_VERSION comes from CMakeLists.txt"
#endif

namespace revline {

const char* revlineVersion() { return REVLINE_VERSION; }

}  // namespace revline
