// The display module's side: its functions, handed out by the one symbol the program looks up.
#include "app/Display.h"

#include <SDL2/SDL.h>

#include "app/ParticleFeed.h"
#include "app/Windowed.h"
#include "app/WindowedCommands.h"
#include "engine/audio/InstallAudio.h"
#include "engine/render/RenderInstall.h"
#include "engine/render/RenderSystem.h"

namespace revline {
namespace {

// The particles are connected only after the install succeeded, because the render system
// dereferenced here has to exist by then.
bool installOffscreen(Engine& engine, std::string& error) {
    if (!render::installOffscreenRendering(engine, error)) return false;
    connectParticles(*engine.system<render::RenderSystem>());
    return true;
}

// The null parent lets the box appear even when there is no game window.
void showErrorBox(const std::string& message) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Revline", message.c_str(), nullptr);
}

}  // namespace
}  // namespace revline

// C linkage keeps the name unmangled, so `dlsym` can find it by its plain text. The entries are
// matched by position and must follow the member order of `DisplayFunctions`.
extern "C" const revline::DisplayFunctions* revline_display_functions() {
    static const revline::DisplayFunctions functions{&revline::runWindowed,  &revline::installOffscreen,
                                                     &revline::installAudio, &revline::saveScreenshot,
                                                     &revline::setFrameSize, &revline::showErrorBox};
    return &functions;
}
