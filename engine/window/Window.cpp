/*
 * Opens an SDL window with its GL context and keeps its size and mode in step with the screen.
 * open() reads the remembered settings, starts video, then makes window and context; the
 * destructor takes them down in reverse. With a window manager, setFullscreen() only files a
 * request, and update() has to be called regularly to see it carried out or expired and to set
 * fullscreen_ from what it finds. Without one, cover() does the work at once. windowedSize_ holds
 * the size to return to and is the size that gets saved.
 */
#include "engine/window/Window.h"

#include <algorithm>
#include <cstdlib>

#include <epoxy/gl.h>

#include "engine/render/ImageData.h"
#include "engine/window/X11Probe.h"

namespace revline {
namespace {

// A variable that is set but empty counts as unset, so DISPLAY= reads as no display.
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
        // DISPLAY is set by now, or the branch above would have returned. Naming x11 keeps SDL
        // from settling on another driver if that display does not answer.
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
        // open() notes video as started only after this function succeeds, so the destructor would
        // not stop the subsystem; it has to be stopped here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "cannot open display " + where + ": no window system answers there";
        return false;
    }
    return true;
}

}  // namespace

// Each failure returns with error set, and w's destructor undoes the steps already taken. Given a
// settings file, its values or the WindowSettings defaults replace the size and mode in options.
std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
    std::unique_ptr<Window> w(new Window());
    w->hidden_ = options.hidden;
    w->settingsFile_ = options.settingsFile;
    WindowSettings settings{options.width, options.height, options.fullscreen};
    std::error_code ec;
    // Asked separately because load() returns plain defaults for a missing file, which look the
    // same as a saved 1280x720. Only a first start gets a size fitted to the display.
    const bool firstStart = options.settingsFile && !std::filesystem::exists(*options.settingsFile, ec);
    if (options.settingsFile) settings = WindowSettings::load(*options.settingsFile, w->warning_);
    if (options.hidden) settings.fullscreen = false;

    if (!startVideo(options.hidden, error)) return nullptr;
    w->videoInitialised_ = true;
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const bool realDisplay = driver != "offscreen" && driver != "dummy";
    // A remembered size may come from a larger display: 2560x1440 on a usable area of 1920x1040
    // opens at 1920x1040.
    if (SDL_Rect usable; !options.hidden && realDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        const glm::ivec2 size =
            firstStart ? firstSize({usable.w, usable.h})
                       : glm::min(glm::ivec2{settings.width, settings.height}, glm::ivec2{usable.w, usable.h});
        settings.width = size.x;
        settings.height = size.y;
    }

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
    // epoxy reports major times ten plus minor, so 3.3 is 33, and 21 is printed as 2.1. It needs a
    // current context, which SDL_GL_CreateContext leaves behind.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed, this driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return nullptr;
    }
    w->makeCurrent();
    w->setVsync(options.vsync);
    // Must be known before the first setFullscreen(), which picks its way of working by it.
    w->windowManager_ = windowManagerRunning(w->window_);
    if (settings.fullscreen) w->setFullscreen(true);
    return w;
}

// Works in whole numbers, from the width first and from the height if that comes out too tall. For
// 2560x1400 the width gives 1706x959, above the 933 allowed, so the result is 1658x933. For
// 1920x1040 the same path gives 1232x693, which 1280x720 then replaces because it fits.
glm::ivec2 Window::firstSize(glm::ivec2 usable) {
    glm::ivec2 size{usable.x * 2 / 3, usable.x * 2 / 3 * 9 / 16};
    if (size.y > usable.y * 2 / 3) size = {usable.y * 2 / 3 * 16 / 9, usable.y * 2 / 3};
    const bool roomFor720p = usable.x >= 1280 && usable.y >= 720;
    if (roomFor720p && (size.x < 1280 || size.y < 720)) size = {1280, 720};
    return glm::max(size, glm::ivec2{320, 200});
}

// Also runs for a window open() gave up on halfway, hence the tests. The context goes before its
// window, and video last because both depend on it.
Window::~Window() {
    if (window_) saveSettings();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::setIcon(const std::filesystem::path& file) {
    // Appends, since reading the settings may already have left a warning.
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
    if (const auto real = x11WindowSize(window_)) return *real;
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
    if (const auto real = x11WindowSize(window_)) return *real;  // X11 draws a pixel per window unit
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
        // Only an ordinary windowed size is remembered. coversDisplay() catches a window manager
        // that fills the display on its own, before update() has noticed it and set fullscreen_.
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !fullscreen_ && !request_ && !coversDisplay())
            windowedSize_ = size();
        return true;
    case SDL_KEYDOWN:
        // Key repeat is ignored, or holding F11 would keep switching.
        if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0 && !hidden_) {
            setFullscreen(!fullscreen_);
            return true;
        }
        return false;
    default: return false;
    }
}

void Window::setFullscreen(bool on) {
    // A pending request counts as the current mode, so asking for the same mode twice does not
    // restart its deadline.
    if (hidden_ || on == (request_ ? request_->on : fullscreen_)) return;
    // Taken only from a settled windowed state; during a request or in fullscreen the size could
    // already be the display's.
    if (on && !fullscreen_ && !request_) {
        windowedSize_ = size();
        SDL_GetWindowPosition(window_, &windowedPosition_.x, &windowedPosition_.y);
    }
    if (!windowManager_) {
        cover(on);
        fullscreen_ = on;
        saveSettings();
        return;
    }
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!on) SDL_SetWindowSize(window_, windowedSize_.x, windowedSize_.y);
    // Nothing is saved yet: update() sets fullscreen_ and saves once the change shows on screen,
    // or drops the request after 2000 ms.
    request_ = Request{on, SDL_GetTicks() + 2000};
}

// With nobody to ask, the window is simply laid over the display and put back.
void Window::cover(bool on) {
    SDL_Rect display{0, 0, windowedSize_.x, windowedSize_.y};
    SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display);
    if (on) {
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
    } else {
        SDL_SetWindowSize(window_, windowedSize_.x, windowedSize_.y);
        SDL_SetWindowPosition(window_, windowedPosition_.x, windowedPosition_.y);
    }
}

bool Window::coversDisplay() const {
    SDL_Rect display;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) != 0) return false;
    const glm::ivec2 real = size();
    return real.x >= display.w && real.y >= display.h;
}

void Window::update() {
    // cover() leaves SDL's fullscreen flag unset, so without a window manager the check below
    // would find false and undo fullscreen_.
    if (hidden_ || !windowManager_) return;
    const bool sdlFullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    // Both are needed: the flag can be set by a request that changed nothing on screen, and size
    // alone would also match a large ordinary window.
    const bool really = sdlFullscreen && coversDisplay();
    if (request_) {
        const bool done = really == request_->on;
        // A request made at tick 5000 is waited for until tick 7000, with fullscreen_ left as it
        // was meanwhile. SDL_TICKS_PASSED still compares correctly when the 32-bit counter wraps.
        if (!done && !SDL_TICKS_PASSED(SDL_GetTicks(), request_->deadline)) return;
        if (!done && request_->on) {
            // It came to nothing: SDL's idea of the window goes back to what is on screen.
            SDL_SetWindowFullscreen(window_, 0);
            SDL_SetWindowSize(window_, windowedSize_.x, windowedSize_.y);
            warning_ = "the window manager did not make the window fullscreen";
        }
        request_.reset();
    }
    if (really != fullscreen_) {
        fullscreen_ = really;  // the window manager's own doing, or a request carried out
        saveSettings();
    }
}

void Window::swapBuffers() { SDL_GL_SwapWindow(window_); }

void Window::setVsync(bool on) {
    makeCurrent();
    // Adaptive vsync where the driver has it, else plain vsync.
    if (on && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!on) SDL_GL_SetSwapInterval(0);
}

glm::ivec2 Window::usableArea() const {
    SDL_Rect usable;
    if (hidden_ || SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &usable) != 0)
        return {0, 0};
    return {usable.w, usable.h};
}

void Window::setWindowedSize(glm::ivec2 size) {
    if (hidden_) return;
    // An unknown area is 0x0 and must be skipped, or it would shrink every size to the minimum.
    // The minimum is applied last and so wins over a smaller display.
    if (const glm::ivec2 usable = usableArea(); usable.x > 0 && usable.y > 0) size = glm::min(size, usable);
    size = glm::max(size, glm::ivec2{320, 200});
    if (size == windowedSize_) return;
    windowedSize_ = size;
    // In fullscreen or during a request the window is left alone; leaving fullscreen applies
    // windowedSize_.
    if (!fullscreen_ && !request_) {
        const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
        SDL_SetWindowSize(window_, size.x, size.y);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    }
    saveSettings();
}

void Window::saveSettings() {
    // A hidden window leaves the remembered settings untouched.
    if (!settingsFile_ || hidden_) return;
    const WindowSettings s{windowedSize_.x, windowedSize_.y, fullscreen_};
    std::string error;
    if (!s.save(*settingsFile_, error)) warning_ = error;
}

}  // namespace revline
