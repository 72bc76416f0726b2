#pragma once
// What only a run with a screen or speakers needs: the window, drawing and sound output. The game
// program keeps these in a module of their own (revline-display.so) and loads it when a run first
// needs one of them, so a headless run never loads the window, GL and sound libraries (about half
// of its start). Tests and benchmarks have it linked in.
#include <string>

#include "app/AppOptions.h"

namespace revline {

class Engine;

struct DisplayFunctions {
    int (*runWindowed)(const AppOptions& options);
    // Drawing of every frame offscreen (--headless --render); false and `error` without GL.
    bool (*installOffscreenRendering)(Engine& engine, std::string& error);
    // The clip decoder and, unless the engine runs headless, the sound output.
    void (*installAudio)(Engine& engine);
    // The last drawn frame as PNG (one is drawn first if none was); false and `error` otherwise.
    bool (*saveScreenshot)(Engine& engine, const std::string& file, std::string& error);
    // Headless frames are drawn at this size from the next one on.
    void (*setFrameSize)(Engine& engine, int width, int height);
    void (*showErrorBox)(const std::string& message);
};

// Loads the module on first use; nullptr and `error` when it cannot be loaded.
const DisplayFunctions* display(std::string& error);
// The module when it is loaded already, else nullptr.
const DisplayFunctions* loadedDisplay();

}  // namespace revline
