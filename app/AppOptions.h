#pragma once
#include <string>

namespace revline {

struct AppOptions {
    bool headless = false;
    bool render = false;  // headless: draw every frame offscreen
    std::string contentDir;
    std::string prefsPath;  // empty: the default location
    std::string prefsUnlocked;  // why the store file could not be locked: it is then read, never written
    std::string scene;  // empty: build index 0
    std::string script;  // "-" reads standard input
    std::string logPath;  // "-" writes to standard output; empty: see LogOutputs
    bool verbose = false;  // every log line on the terminal, not only warnings
    float frameDt = 1.0f / 60.0f;
    std::string checkContentDir;
    bool checkContent = false;
};

}  // namespace revline
