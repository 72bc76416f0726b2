#pragma once

#include <memory>

#include "app/AppOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/Signal.h"
#include "engine/settings/Settings.h"
#include "engine/window/SdlInput.h"
#include "engine/window/Window.h"

namespace revline {

class UiEventSystem;
namespace render {
class RenderSystem;
}  // namespace render

// One run of the game in a window: the engine with drawing and UI input installed, SDL events
// fed to it, each frame presented. F11 (the window's) toggles fullscreen, F12 saves a screenshot.
class WindowedGame {
public:
    // With `engine` (a restart's), that one is used instead of a new one.
    WindowedGame(const AppOptions& options, Window& window, std::unique_ptr<Engine> engine = nullptr);
    ~WindowedGame();

    Engine& engine() { return *engine_; }
    // Gives the engine up (for a restart); the game is of no further use.
    std::unique_ptr<Engine> releaseEngine();
    // Events, one engine frame of `dt` seconds, drawing and presenting.
    void step(float dt);
    // The window was closed or the game's Quit was chosen.
    bool quitRequested() const;

private:
    void pumpEvents();
    void followSettings();
    void followDisplay();
    PixelSize windowedSize() const;
    void saveScreenshot();

    Window& window_;
    std::unique_ptr<Engine> engine_;
    UiEventSystem* ui_ = nullptr;
    render::RenderSystem* render_ = nullptr;
    std::unique_ptr<SdlInput> input_;
    bool screenshotWanted_ = false;
    bool vsync_ = true;
    // Last, so it ends first: the engine may outlive this game (a restart).
    Connection settingsLink_;
};

}  // namespace revline
