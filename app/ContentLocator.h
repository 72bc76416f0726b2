#pragma once
#include <filesystem>
#include <string>

#include "app/AppOptions.h"

namespace revline {

// The places a run may find its content (scenes.json, scenes/ and what they load), in the order
// they are tried: the --content option, $REVLINE_CONTENT, the share/revline folder of the prefix
// this program is installed in (so an extracted or moved package works), and, for a program still
// in the build folder it was made in, the source tree's content/.
struct ContentSearch {
    std::string option;
    std::string environment;
    std::filesystem::path executable;
    std::filesystem::path buildDir;
    std::filesystem::path sourceContent;
};

struct ContentLocation {
    std::string dir;  // empty when nothing was found
    std::string error;  // why, and where the run looked
};

ContentLocation locateContent(const ContentSearch& search);

// The search for this program: its own path, its environment and the folders it was built from.
ContentSearch contentSearchForThisProgram(const std::string& option);

// Sets options.contentDir to the folder found; false, with the reason on standard error, when none is.
bool resolveContentDir(AppOptions& options);

// The folder this program finds with no --content, or "content" when it finds none (the engine then
// names the missing catalogue).
std::string defaultContentDir();

}  // namespace revline
