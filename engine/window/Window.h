#pragma once

// The game window: SDL2 with a GL 3.3 core context, resizable, F11 for fullscreen, vsync, and
// its size and mode remembered between runs. Hidden windows serve offscreen rendering; with no
// display at all SDL's offscreen driver gives them a context through EGL. A visible window needs
// a display ("cannot open display ..." otherwise), unless SDL_VIDEODRIVER names a driver.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <SDL2/SDL.h>
#include <glm/glm.hpp>

#include "engine/window/WindowSettings.h"

namespace revline {

struct WindowOptions {
    std::string title = "Revline";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool hidden = false;
    bool vsync = true;
    // The context only draws into targets of its own: the window's own buffers go unused, so
    // they get no depth or stencil (on software GL they are plain memory at the window's size).
    bool noDepthBuffer = false;
    // Where size and mode are remembered; none = use the values above and remember nothing.
    std::optional<std::filesystem::path> settingsFile;
    // A picture for the title bar and task switcher; one that cannot be read is a warning.
    std::optional<std::filesystem::path> iconFile;
};

class Window {
public:
    // Nullptr and `error` when no window or GL 3.3 core context can be had.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    SDL_GLContext glContext() const { return context_; }
    std::uint32_t id() const { return SDL_GetWindowID(window_); }
    void makeCurrent() const;

    // What the window really is on screen (SDL's own idea can be the display's size when a
    // fullscreen request came to nothing).
    glm::ivec2 size() const;  // window units, for mouse coordinates
    glm::ivec2 drawableSize() const;  // pixels, for rendering
    // The refresh rate of the display the window is on, in Hz; 60 when the display does not say.
    int refreshRate() const;
    bool hidden() const { return hidden_; }

    // F11, resizes and close requests. True when the event was the window's own business.
    bool handleEvent(const SDL_Event& event);
    // Asks for the mode; fullscreen() changes once the window really is (or is not) fullscreen.
    // With no window manager the window itself is laid over the whole display.
    void setFullscreen(bool on);
    // Once a frame: follows what a fullscreen request, or the window manager on its own, did.
    void update();
    void setVsync(bool on);
    // The size the window has when it is not fullscreen (remembered in window.json).
    glm::ivec2 windowedSize() const { return windowedSize_; }
    // Takes a new windowed size, no larger than the display's usable area, centred on it; while
    // fullscreen, it is the size the window comes back to.
    void setWindowedSize(glm::ivec2 size);
    // The usable area (without panels) of the display the window is on; zero when unknown.
    glm::ivec2 usableArea() const;
    bool fullscreen() const { return fullscreen_; }
    bool closeRequested() const { return closeRequested_; }
    void requestClose() { closeRequested_ = true; }

    void swapBuffers();
    // Writes the remembered size and mode now (it also happens on close).
    void saveSettings();
    const std::string& lastWarning() const { return warning_; }
    std::string takeWarning() { return std::exchange(warning_, {}); }

    // The first window on a display with this usable area: about two thirds of it, 16:9, and no
    // smaller than 1280x720 where that fits.
    static glm::ivec2 firstSize(glm::ivec2 usable);

private:
    Window() = default;
    void setIcon(const std::filesystem::path& file);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool videoInitialised_ = false;
    bool hidden_ = false;
    bool coversDisplay() const;
    void cover(bool on);

    bool fullscreen_ = false;
    bool closeRequested_ = false;
    bool windowManager_ = true;
    struct Request {
        bool on;
        Uint32 deadline;  // SDL ticks; a request not carried out by then came to nothing
    };
    std::optional<Request> request_;
    glm::ivec2 windowedSize_{1280, 720};
    glm::ivec2 windowedPosition_{0, 0};
    std::optional<std::filesystem::path> settingsFile_;
    std::string warning_;
};

}  // namespace revline
