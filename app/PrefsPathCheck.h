#pragma once
#include <string>

namespace revline {

// Why `--prefs PATH` cannot be the progress store, or empty when it can: PATH must be a regular file
// or a path where one can be created. It only looks: nothing at PATH is created, moved or opened.
std::string prefsPathProblem(const std::string& path);

}  // namespace revline
