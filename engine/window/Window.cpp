#include "engine/window/Window.h"

#include <cstdlib>

#include <epoxy/gl.h>

#include "engine/render/ImageData.h"

namespace revline {
namespace {

std::string envOr(const char* name, const char* otherwise) {
    const char* v = std::getenv(name);
    return v && *v ? v : otherwise;
}

// A hidden window with no display draws through EGL with no window system at all. A window the
// player is to see needs a real display: SDL would otherwise fall back to its offscreen driver and
// the game would run where nobody can see it.
bool startVideo(bool hidden, std::string& error) {
    const std::string x11 = envOr("DISPLAY", "");
    const bool wayland = !envOr("WAYLAND_DISPLAY", "").empty();
    const bool driverChosen = !envOr("SDL_VIDEODRIVER", "").empty();
    if (!driverChosen) {
        if (hidden && x11.empty() && !wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (!hidden && x11.empty() && !wayland) {
            error = "cannot open display: neither DISPLAY nor WAYLAND_DISPLAY is set";
            return false;
        }
        if (!hidden && !wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    const std::string where = wayland ? "the Wayland display" : "\"" + x11 + "\"";
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = hidden ? std::string("cannot start video: ") + SDL_GetError()
                       : "cannot open display " + where + ": " + SDL_GetError();
        return false;
    }
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!hidden && !driverChosen && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "cannot open display " + where + ": no window system answers there";
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
    std::unique_ptr<Window> w(new Window());
    w->hidden_ = options.hidden;
    w->settingsFile_ = options.settingsFile;
    WindowSettings settings{options.width, options.height, options.fullscreen};
    if (options.settingsFile) settings = WindowSettings::load(*options.settingsFile, w->warning_);
    if (options.hidden) settings.fullscreen = false;

    if (!startVideo(options.hidden, error)) return nullptr;
    w->videoInitialised_ = true;

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, options.noDepthBuffer ? 0 : 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, options.noDepthBuffer ? 0 : 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                                  settings.height, flags);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->window_, 320, 200);
    if (options.iconFile) w->setIcon(*options.iconFile);
    w->windowedSize_ = {settings.width, settings.height};
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed, this driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return nullptr;
    }
    w->makeCurrent();
    w->setVsync(options.vsync);
    if (settings.fullscreen) w->setFullscreen(true);
    return w;
}

Window::~Window() {
    if (window_) saveSettings();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::setIcon(const std::filesystem::path& file) {
    auto warn = [this](const std::string& text) {
        warning_ += (warning_.empty() ? "no window icon: " : "; no window icon: ") + text;
    };
    std::string error;
    std::optional<render::ImageData> image = render::ImageData::load(file, error);
    if (!image) {
        warn(error);
        return;
    }
    // The surface only borrows the pixels; SDL copies them into the icon.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(image->data(), image->width(), image->height(), 32, image->width() * 4,
                                           SDL_PIXELFORMAT_RGBA32),
        &SDL_FreeSurface);
    if (!surface) {
        warn(file.string() + ": " + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, surface.get());
}

void Window::makeCurrent() const { SDL_GL_MakeCurrent(window_, context_); }

glm::ivec2 Window::size() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

int Window::refreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

glm::ivec2 Window::drawableSize() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

bool Window::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: closeRequested_ = true; return true;
    case SDL_WINDOWEVENT:
        if (event.window.windowID != id()) return false;
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !fullscreen_)
            windowedSize_ = {event.window.data1, event.window.data2};
        return true;
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0 && !hidden_) {
            setFullscreen(!fullscreen_);
            return true;
        }
        return false;
    default: return false;
    }
}

void Window::setFullscreen(bool on) {
    if (on == fullscreen_ || hidden_) return;
    if (!on && fullscreen_) {
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowSize(window_, windowedSize_.x, windowedSize_.y);
    } else {
        windowedSize_ = size();
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    fullscreen_ = on;
    saveSettings();
}

void Window::swapBuffers() { SDL_GL_SwapWindow(window_); }

void Window::setVsync(bool on) {
    makeCurrent();
    // Adaptive vsync where the driver has it, else plain vsync.
    if (on && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!on) SDL_GL_SetSwapInterval(0);
}

void Window::saveSettings() {
    if (!settingsFile_ || hidden_) return;
    const WindowSettings s{windowedSize_.x, windowedSize_.y, fullscreen_};
    std::string error;
    if (!s.save(*settingsFile_, error)) warning_ = error;
}

}  // namespace revline
