/*
 * Runs an engine inside an SDL window: each step feeds it events, advances it one frame and
 * presents the picture. Window mode, size and vsync live both in the window and in the settings
 * service; followSettings() carries changes from the settings to the window, and step() carries
 * mode and size back. The engine may come from an earlier game and leave again through
 * releaseEngine(), so its render system is looked up before one is made.
 */
#include "app/WindowedGame.h"

#include "app/EngineSetup.h"
#include "app/ParticleFeed.h"
#include "engine/render/RenderSystem.h"
#include "engine/settings/SettingsService.h"
#include "engine/settings/WindowSizes.h"
#include "engine/ui/ApplicationRequests.h"
#include "engine/ui/InstallUi.h"
#include "engine/ui/UiEventSystem.h"

namespace revline {

WindowedGame::WindowedGame(const AppOptions& options, Window& window, std::unique_ptr<Engine> engine)
    : window_(window) {
    window_.makeCurrent();
    engine_ = engine ? std::move(engine) : createEngine(options);
    installUiEvents(*engine_);
    ui_ = engine_->system<UiEventSystem>();
    render_ = engine_->system<render::RenderSystem>();
    // A restart's engine brings its render system along, so size, frame budget and particle feed
    // are set up just once per engine.
    if (!render_) {
        render::RenderSystem::Options o;
        o.size = window_.drawableSize();
        // For a 60 Hz display the frame budget set below is 1000 / 60, about 16.7 ms.
        render_ = &engine_->addSystem(std::make_unique<render::RenderSystem>(*engine_, o));
        // The scene's scale holds the display's refresh rate.
        render_->setFrameBudget(1000.0f / static_cast<float>(window_.refreshRate()));
        connectParticles(*render_);
    }
    input_ = std::make_unique<SdlInput>(engine_->input());
    followSettings();
}

void WindowedGame::followSettings() {
    SettingsService& settings = engine_->shared<SettingsService>();
    Settings now = settings.get();
    // The window remembers its own mode and size.
    now.fullscreen = window_.fullscreen();
    now.windowSize = windowedSize();
    settings.adopt(now);
    followDisplay();
    vsync_ = now.vsync;
    window_.setVsync(vsync_);
    if (now.quality.empty()) {
        // First start: the quality this machine can hold, kept from now on.
        now.quality = std::string(render::presetName(render::RenderSystem::automaticPreset()));
        // Stored before the listener below is connected, so this set() does not run it.
        settings.set(now);
    }
    // Each value is compared with the one in force first, so changing one setting does not reapply
    // the others.
    settingsLink_ = settings.listen([this](const Settings& s) {
        if (s.fullscreen != window_.fullscreen()) window_.setFullscreen(s.fullscreen);
        if (s.windowSize != windowedSize()) window_.setWindowedSize({s.windowSize.width, s.windowSize.height});
        if (s.vsync != vsync_) window_.setVsync(vsync_ = s.vsync);
        // A quality name that does not parse falls back to the automatic preset instead of
        // failing.
        const auto preset = render::parsePreset(s.quality).value_or(render::RenderSystem::automaticPreset());
        const auto graphics =
            render::GraphicsSettings::fromChoices(preset, s.shadows, s.dynamicResolution, s.renderScale);
        if (graphics != render_->graphics()) render_->applyGraphics(graphics);
    });
}

bool WindowedGame::quitRequested() const {
    return window_.closeRequested() || engine_->shared<ApplicationRequests>().quit;
}

// Leaves engine_ null, so step(), engine() and quitRequested() must not be called afterwards; the
// destructor copes with the null pointer.
std::unique_ptr<Engine> WindowedGame::releaseEngine() {
    window_.makeCurrent();  // the render system frees GL objects with the engine
    input_.reset();
    return std::move(engine_);
}

WindowedGame::~WindowedGame() {
    window_.makeCurrent();  // the render system frees GL objects with the engine
    // The input adapter was built on the engine's input, so it goes before the engine.
    input_.reset();
    engine_.reset();
}

PixelSize WindowedGame::windowedSize() const { return {window_.windowedSize().x, window_.windowedSize().y}; }

void WindowedGame::followDisplay() {
    const glm::ivec2 usable = window_.usableArea();
    engine_->shared<DisplayArea>().usable = {usable.x, usable.y};
}

void WindowedGame::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT) followDisplay();  // moved to another display, or it changed
        // Events the window has handled stop here, except window events, which the input adapter
        // gets too.
        if (window_.handleEvent(event) && event.type != SDL_WINDOWEVENT) continue;
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F12 && !event.key.repeat)
            screenshotWanted_ = true;
        input_->handle(event, window_.size());
    }
}

void WindowedGame::saveScreenshot() {
    // Cleared before saving, so a failed save is reported once and not tried again every frame.
    screenshotWanted_ = false;
    std::string warning;
    const auto file = render::screenshotFile(&warning);
    if (!warning.empty()) engine_->log().warning(warning);
    std::string error;
    if (file.empty()) engine_->log().warning("screenshot not saved: no home folder to keep it in");
    else if (render_->saveScreenshot(file, error)) engine_->log().info("screenshot saved to " + file.string());
    else engine_->log().warning(error);
}

void WindowedGame::step(float dt) {
    pumpEvents();
    window_.update();
    if (const std::string warning = window_.takeWarning(); !warning.empty()) engine_->log().warning(warning);
    // F11 switches the mode, and a drag at the edge the size, behind the settings' back: they follow.
    SettingsService& settings = engine_->shared<SettingsService>();
    // Compared every step, but the settings are touched only when the window really differs from
    // them.
    if (settings.get().fullscreen != window_.fullscreen() || settings.get().windowSize != windowedSize()) {
        Settings s = settings.get();
        s.fullscreen = window_.fullscreen();
        s.windowSize = windowedSize();
        settings.adopt(s);
    }
    // The UI works in window units, as the pointer input does, and drawing in pixels; the two can
    // differ on high-density displays. Both are set before frame(), so a resize counts in this
    // frame.
    ui_->setScreenSize(window_.size());
    render_->setOutputSize(window_.drawableSize());
    engine_->frame(dt);
    // Waits until frame() is done, so the picture includes the events pumped in this step.
    if (screenshotWanted_) saveScreenshot();
    const glm::ivec2 drawable = window_.drawableSize();
    render_->present({0, drawable.x, drawable.y});
    window_.swapBuffers();
}

}  // namespace revline
