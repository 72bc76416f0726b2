#include "engine/render/RenderSystem.h"

#include <malloc.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

#include "engine/core/Camera.h"
#include "engine/files/UserFolders.h"
#include "engine/render/GlInfo.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiFocusSystem.h"

namespace revline::render {

namespace {

Renderer::Options rendererOptions(const GraphicsSettings& g) {
    Renderer::Options o;
    o.shadowMapSize = g.shadowMapSize;
    o.singleShadowTap = !g.softShadows;
    o.vertexLighting = g.simpleShading;
    o.oneMipLevel = g.simpleShading;
    o.spreadShadowRedraws = g.simpleShading;
    o.maxLocalLights = g.localLights;
    o.minPixels = g.detailPixels;
    // Lay down depth first where fragments are dear; a GPU rejects hidden ones cheaply anyway.
    o.depthPrepass = softwareRasterizer();
    return o;
}

GraphicsSettings startingGraphics(const std::optional<GraphicsSettings>& given) {
    if (given) return given->clamped();
    GraphicsSettings g = GraphicsSettings::forPreset(RenderSystem::automaticPreset());
    g.dynamicResolution = false;  // pictures of a headless run stay the same on any machine
    return g;
}

}  // namespace

RenderSystem::RenderSystem(Engine& engine, const Options& options)
    : engine_(engine),
      size_(glm::max(options.size, glm::ivec2(1))),
      graphics_(startingGraphics(options.graphics)),
      renderer_(std::make_unique<Renderer>(rendererOptions(graphics_))),
      resources_(std::make_unique<RenderResources>(*renderer_, engine.contentDir(),
                                                   [&engine](const std::string& w) { engine.log().warning(w); })),
      builder_(std::make_unique<SceneFrameBuilder>(*resources_)),
      ui_(std::make_unique<UiRenderer>()),
      painter_(std::make_unique<UiPainter>(*ui_, *resources_)),
      scene_(std::make_unique<RenderTarget>(size_.x, size_.y)),
      requestedSamples_(options.samples),
      softwareRasterizer_(softwareRasterizer()) {
    resolution_.setStretchCosts(softwareRasterizer_);
    ui_->setWarningSink([&engine](const std::string& w) { engine.log().warning(w); });
    if (!ui_->usingSystemFonts())
        engine.log().warning("DejaVu Sans not found in /usr/share/fonts/truetype/dejavu; using the built-in font");
    applyGraphics(graphics_);
}

QualityPreset RenderSystem::automaticPreset() {
    // The processors this process may run on: fewer than the machine has when it is pinned or
    // in a container.
    unsigned cores = std::max(std::thread::hardware_concurrency(), 1u);
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        cores = static_cast<unsigned>(std::max(CPU_COUNT(&allowed), 1));
    return GraphicsSettings::automaticPreset(softwareRasterizer(), cores);
}

void RenderSystem::applyGraphics(const GraphicsSettings& settings) {
    if (ownedWindow_) ownedWindow_->makeCurrent();
    graphics_ = settings.clamped();
    renderer_->setOptions(rendererOptions(graphics_));
    // A new preset starts the dynamic scale at full size: the lower presets spend less on each
    // pixel so that a machine that needs them can keep its whole resolution.
    const bool newPreset = !startedDynamic_ || startedPreset_ != graphics_.preset;
    if (graphics_.dynamicResolution && newPreset) {
        scale_ = 1.0f;
        startedDynamic_ = true;
        startedPreset_ = graphics_.preset;
    }
    resolution_.reset(graphics_.dynamicResolution ? scale_ : graphics_.renderScale);
    scale_ = resolution_.scale();
    const int samples = requestedSamples_ >= 0 ? requestedSamples_ : (softwareRasterizer() ? 0 : graphics_.msaaSamples);
    if (samples != wantedSamples_) scene_.reset();
    wantedSamples_ = samples;
    // Other surface programs are built anew, so warm them again.
    if (!Renderer::sameSurfaces(rendererOptions(graphics_), warmedFor_)) warmed_ = false;
}

std::unique_ptr<RenderSystem> RenderSystem::createOffscreen(Engine& engine, const Options& options,
                                                            std::string& error) {
    WindowOptions w;
    // Everything is drawn into the render system's own targets, so the hidden window is a token.
    w.width = 16;
    w.height = 16;
    w.hidden = true;
    w.noDepthBuffer = true;
    w.vsync = false;
    auto window = Window::open(w, error);
    if (!window) return nullptr;
    window->makeCurrent();
    auto system = std::make_unique<RenderSystem>(engine, options);
    system->ownedWindow_ = std::move(window);
    return system;
}

RenderSystem::~RenderSystem() {
    if (ownedWindow_) ownedWindow_->makeCurrent();
    frame_.reset();
    scene_.reset();
    painter_.reset();
    ui_.reset();
    builder_.reset();
    resources_.reset();
    renderer_.reset();
}

void RenderSystem::draw() {
    if (ownedWindow_) ownedWindow_->makeCurrent();
    // Once the first picture is out (it should come as soon as it can), before the second.
    if (!warmed_ && framesDrawn_ > 0) {
        renderer_->warmUp();
        warmed_ = true;
        warmedFor_ = rendererOptions(graphics_);
    }
    // Menus and the garage are looked at closely and cost little: they keep the full resolution,
    // and their frames say nothing of what driving can afford.
    const UiFocusSystem* focus = engine_.system<UiFocusSystem>();
    const bool menuShown = graphics_.dynamicResolution && focus && focus->screen();
    const auto started = std::chrono::steady_clock::now();
    if (graphics_.dynamicResolution && !menuShown && !softwareRasterizer_) gpuTimer_.begin();
    const float scale = menuShown ? 1.0f : scale_;
    // The screen's cameras draw into the scene target; at full scale without smoothing it is the
    // output too, else the stretched (or resolved) picture goes into a frame of its own.
    const bool direct = scale >= 1.0f && wantedSamples_ == 0;
    if (!scene_) scene_ = std::make_unique<RenderTarget>(size_.x, size_.y, wantedSamples_);
    // Full size, drawn into in part: a new scale costs no new buffers.
    scene_->resize(size_.x, size_.y);
    if (direct) {
        frame_.reset();
    } else {
        if (!frame_) frame_ = std::make_unique<RenderTarget>(size_.x, size_.y, 0, false);
        frame_->resize(size_.x, size_.y);
    }
    sceneSize_ = direct ? size_ : glm::max(glm::ivec2(glm::round(glm::vec2(size_) * scale)), glm::ivec2(1));
    const TargetRef screen{scene_->sceneTarget().framebuffer, sceneSize_.x, sceneSize_.y};

    const SceneData& world = builder_->world(engine_);
    const std::vector<const Camera*> cameras = SceneFrameBuilder::cameras(engine_);
    const bool texturesDue = texturesDueNow(world, cameras, screen);
    std::set<GLuint> touched;
    bool screenDrawn = false;
    long frameTriangles = 0;
    double frameDriverMicros = 0;
    for (const Camera* camera : cameras) {
        TargetRef target = screen;
        RenderTarget* texture = nullptr;
        if (camera->targetTexture) {
            if (!RenderResources::isRenderTarget(camera->targetTexture->source)) continue;
            // A small picture such as the minimap keeps last frame's drawing in between.
            if (!texturesDue && drawnTextures_.count(camera->targetTexture->source)) continue;
            texture = &resources_->renderTarget(camera->targetTexture->source);
            target = texture->sceneTarget();
        }
        const ViewData look = SceneFrameBuilder::look(*camera, touched.insert(target.framebuffer).second);
        renderer_->render(world, look, target);
        frameTriangles += renderer_->stats().triangles;
        frameDriverMicros += renderer_->stats().driverMicros;
        stats_ = renderer_->stats();
        if (texture) {
            texture->resolve();
            drawnTextures_.insert(camera->targetTexture->source);
        } else screenDrawn = true;
    }
    if (!screenDrawn) {
        // No camera sees the world: a dark screen, as a player would see it, under the UI.
        glBindFramebuffer(GL_FRAMEBUFFER, output().resolvedTarget().framebuffer);
        glViewport(0, 0, size_.x, size_.y);
        glClearColor(0.05f, 0.05f, 0.06f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else if (!direct) {
        scene_->resolve(sceneSize_.x, sceneSize_.y);
        if (sceneSize_ == size_) {
            scene_->blitTo(frame_->resolvedTarget());
        } else {
            if (!upscaler_) upscaler_ = std::make_unique<Upscaler>(softwareRasterizer_);
            upscaler_->draw(scene_->colorTexture(), sceneSize_, size_, frame_->resolvedTarget());
        }
    }
    // Every camera's, where the other figures are the last camera's.
    stats_.triangles = frameTriangles;
    stats_.driverMicros = frameDriverMicros;
    painter_->paint(engine_, engine_.system<UiEventSystem>(), output().resolvedTarget(),
                    std::max(engine_.time().unscaledDeltaTime, 1e-4f));
    ++framesDrawn_;
    if (graphics_.dynamicResolution && !menuShown) {
        // A software rasterizer works on the processor: the frame's time is known once it is
        // finished, and finishing here costs nothing the presenting would not wait for anyway.
        if (softwareRasterizer_) glFinish();
        else gpuTimer_.end();
        const float ms = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - started).count();
        // On a GPU the drawing runs behind the processor: the slower of the two sets the pace.
        scale_ = resolution_.update(softwareRasterizer_ ? ms : std::max(ms, gpuTimer_.lastMs()));
    }
}

bool RenderSystem::texturesDueNow(const SceneData& world, const std::vector<const Camera*>& cameras,
                                  const TargetRef& screen) {
    const bool due = framesDrawn_ % graphics_.textureCameraEvery == 0 || texturesPostponed_;
    if (!due || texturesPostponed_) {
        texturesPostponed_ = false;
        return due;
    }
    // A frame that draws the screen's still shadows afresh leaves the texture cameras to the
    // next one, so no frame pays for both.
    const auto onScreen =
        std::find_if(cameras.begin(), cameras.end(), [](const Camera* c) { return !c->targetTexture; });
    texturesPostponed_ = onScreen != cameras.end() &&
                         renderer_->staticShadowsDue(world, SceneFrameBuilder::look(**onScreen, true), screen);
    return !texturesPostponed_;
}

void RenderSystem::sceneLoaded() {
    painter_->sceneLoaded();
    // Loading a scene parses and builds a great deal that is freed again at once; hand those
    // pages back, so a long game does not keep the peak of its largest load.
    malloc_trim(0);
}

void RenderSystem::present(const TargetRef& destination) const { output().blitTo(destination); }

ImageData RenderSystem::capture() const {
    if (ownedWindow_) ownedWindow_->makeCurrent();
    return output().readPixels();
}

bool RenderSystem::saveScreenshot(const std::filesystem::path& file, std::string& error) const {
    if (framesDrawn_ == 0) {
        error = file.string() + ": no frame has been drawn yet";
        return false;
    }
    return capture().savePng(file, error);
}

std::filesystem::path screenshotFile(std::string* warning) {
    namespace fs = std::filesystem;
    const fs::path dir = UserFolders::game(UserFolder::Pictures, warning);
    if (dir.empty()) return dir;
    const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "revline-%Y%m%d-%H%M%S.png", &local);
    fs::path file = dir / name;
    std::error_code ec;
    for (int i = 2; fs::exists(fs::symlink_status(file, ec)); ++i)
        file = dir / (std::string(name, std::strlen(name) - 4) + "-" + std::to_string(i) + ".png");
    return file;
}

}  // namespace revline::render
