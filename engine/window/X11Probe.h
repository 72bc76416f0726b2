#pragma once

// What an X11 display really does with a window, which SDL does not always know: with no window
// manager a fullscreen request changes nothing on screen while SDL reports the display's size.
// Other window systems answer with nothing (std::nullopt / true).

#include <optional>

#include <SDL2/SDL.h>
#include <glm/glm.hpp>

namespace revline {

// The window's size on the X server, in pixels.
std::optional<glm::ivec2> x11WindowSize(SDL_Window* window);
// Whether a window manager runs (one that can make a window fullscreen).
bool windowManagerRunning(SDL_Window* window);

}  // namespace revline
