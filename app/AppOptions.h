#pragma once
#include <string>

namespace revline {

struct AppOptions {
    bool headless = false;
    bool render = false;  // headless: draw every frame offscreen
    std::string contentDir;
    std::string prefsPath;  // empty: the default location
    std::string scene;      // empty: build index 0
    std::string script;     // "-" reads standard input
    std::string logPath;    // "-" writes to standard output
    float frameDt = 1.0f / 60.0f;
    std::string checkContentDir;
    bool checkContent = false;
};

// The content folder next to the executable's source tree or install, or $REVLINE_CONTENT.
std::string defaultContentDir();

}  // namespace revline
