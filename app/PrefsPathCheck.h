#pragma once
#include <string>

namespace revline {

// Why `--prefs PATH` cannot be the progress store, or empty when it can: PATH must be a database
// file (or an empty one) or a path where one can be created. It only looks: nothing at PATH is
// created or moved, and only a regular file's first bytes are read.
std::string prefsPathProblem(const std::string& path);

}  // namespace revline
