/*
 * Asks the X server directly, through the connection and window SDL holds. x11Of() gets both and
 * gives nothing on other window systems, where each caller falls back to its own answer.
 */
#include "engine/window/X11Probe.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace revline {
namespace {

struct X11Handle {
    Display* display = nullptr;
    ::Window window = 0;
};

std::optional<X11Handle> x11Of(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL fills info only when told which version of the struct the caller was built with.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    return X11Handle{info.info.x11.display, info.info.x11.window};
}

}  // namespace

std::optional<glm::ivec2> x11WindowSize(SDL_Window* window) {
    const auto x = x11Of(window);
    XWindowAttributes attributes;
    if (!x || !XGetWindowAttributes(x->display, x->window, &attributes)) return std::nullopt;
    return glm::ivec2{attributes.width, attributes.height};
}

bool windowManagerRunning(SDL_Window* window) {
    const auto x = x11Of(window);
    if (!x) return true;
    // A window manager that follows the desktop conventions names a window of its own here.
    const Atom check = XInternAtom(x->display, "_NET_SUPPORTING_WM_CHECK", True);
    // True above asks for an existing atom only, so None means nothing on this server has named
    // it.
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(x->display, DefaultRootWindow(x->display), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &count, &after, &data);
    const bool running = status == Success && type == XA_WINDOW && count == 1;
    // Xlib allocates data, so it is freed whatever the answer was.
    if (data) XFree(data);
    return running;
}

}  // namespace revline
