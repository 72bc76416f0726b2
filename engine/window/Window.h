#pragma once

// The game window: SDL2 with a GL 3.3 core context, resizable, F11 for fullscreen, vsync, and
// its size and mode remembered between runs. Hidden windows serve offscreen rendering; with no
// display at all SDL's offscreen driver gives them a context through EGL. A visible window needs
// a display ("cannot open display ..." otherwise), unless SDL_VIDEODRIVER names a driver.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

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

    glm::ivec2 size() const;  // window units, for mouse coordinates
    glm::ivec2 drawableSize() const;  // pixels, for rendering
    // The refresh rate of the display the window is on, in Hz; 60 when the display does not say.
    int refreshRate() const;
    bool hidden() const { return hidden_; }

    // F11, resizes and close requests. True when the event was the window's own business.
    bool handleEvent(const SDL_Event& event);
    void setFullscreen(bool on);
    void setVsync(bool on);
    bool fullscreen() const { return fullscreen_; }
    bool closeRequested() const { return closeRequested_; }
    void requestClose() { closeRequested_ = true; }

    void swapBuffers();
    // Writes the remembered size and mode now (it also happens on close).
    void saveSettings();
    const std::string& lastWarning() const { return warning_; }

private:
    Window() = default;
    void setIcon(const std::filesystem::path& file);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool videoInitialised_ = false;
    bool hidden_ = false;
    bool fullscreen_ = false;
    bool closeRequested_ = false;
    glm::ivec2 windowedSize_{1280, 720};
    std::optional<std::filesystem::path> settingsFile_;
    std::string warning_;
};

}  // namespace revline
