#include "engine/render/RenderSystem.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include "engine/core/Camera.h"
#include "engine/render/GlInfo.h"
#include "engine/render/UiEventSystem.h"

namespace revline::render {

RenderSystem::RenderSystem(Engine& engine, const Options& options)
    : engine_(engine), size_(glm::max(options.size, glm::ivec2(1))),
      renderer_(std::make_unique<Renderer>(Renderer::Options{softwareRasterizer() ? 1024 : 2048, softwareRasterizer(), softwareRasterizer()})),
      resources_(std::make_unique<RenderResources>(*renderer_, engine.contentDir(),
                                                   [&engine](const std::string& w) { engine.log().warning(w); })),
      builder_(std::make_unique<SceneFrameBuilder>(*resources_)), ui_(std::make_unique<UiRenderer>()),
      painter_(std::make_unique<UiPainter>(*ui_, *resources_)),
      frame_(std::make_unique<RenderTarget>(size_.x, size_.y,
                                            options.samples >= 0 ? options.samples : (softwareRasterizer() ? 0 : 4)))
{
    ui_->setWarningSink([&engine](const std::string& w) { engine.log().warning(w); });
    if (!ui_->usingSystemFonts())
        engine.log().warning("DejaVu Sans not found in /usr/share/fonts/truetype/dejavu; using the built-in font");
}

std::unique_ptr<RenderSystem> RenderSystem::createOffscreen(Engine& engine, const Options& options, std::string& error)
{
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

RenderSystem::~RenderSystem()
{
    if (ownedWindow_) ownedWindow_->makeCurrent();
    frame_.reset();
    painter_.reset();
    ui_.reset();
    builder_.reset();
    resources_.reset();
    renderer_.reset();
}

void RenderSystem::draw()
{
    if (ownedWindow_) ownedWindow_->makeCurrent();
    frame_->resize(size_.x, size_.y);
    const RenderFrame world = builder_->world(engine_);
    std::set<GLuint> touched;
    bool screenDrawn = false;
    for (const Camera* camera : SceneFrameBuilder::cameras(engine_)) {
        TargetRef target = frame_->sceneTarget();
        RenderTarget* texture = nullptr;
        if (camera->targetTexture) {
            if (!RenderResources::isRenderTarget(camera->targetTexture->source)) continue;
            texture = &resources_->renderTarget(camera->targetTexture->source);
            target = texture->sceneTarget();
        }
        RenderFrame frame = world;
        SceneFrameBuilder::applyCamera(frame, *camera, touched.insert(target.framebuffer).second);
        renderer_->render(frame, target);
        stats_ = renderer_->stats();
        if (texture) texture->resolve();
        else screenDrawn = true;
    }
    if (!screenDrawn) {
        // No camera sees the world: a dark screen, as a player would see it, under the UI.
        glBindFramebuffer(GL_FRAMEBUFFER, frame_->sceneTarget().framebuffer);
        glViewport(0, 0, size_.x, size_.y);
        glClearColor(0.05f, 0.05f, 0.06f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    frame_->resolve();
    painter_->paint(engine_, engine_.system<UiEventSystem>(), frame_->resolvedTarget(),
                    std::max(engine_.time().unscaledDeltaTime, 1e-4f));
    ++framesDrawn_;
}

void RenderSystem::present(const TargetRef& destination) const { frame_->blitTo(destination); }

ImageData RenderSystem::capture() const
{
    if (ownedWindow_) ownedWindow_->makeCurrent();
    return frame_->readPixels();
}

bool RenderSystem::saveScreenshot(const std::filesystem::path& file, std::string& error) const
{
    if (framesDrawn_ == 0) {
        error = file.string() + ": no frame has been drawn yet";
        return false;
    }
    return capture().savePng(file, error);
}

std::filesystem::path screenshotFile()
{
    namespace fs = std::filesystem;
    const char* home = std::getenv("HOME");
    const fs::path homeDir = home && *home ? home : ".";
    fs::path dir;
    if (const char* p = std::getenv("XDG_PICTURES_DIR"); p && *p) dir = p;
    if (dir.empty()) {
        // user-dirs.dirs: XDG_PICTURES_DIR="$HOME/Pictures"
        const char* config = std::getenv("XDG_CONFIG_HOME");
        std::ifstream in((config && *config ? fs::path(config) : homeDir / ".config") / "user-dirs.dirs");
        std::string line;
        while (std::getline(in, line)) {
            const std::string key = "XDG_PICTURES_DIR=\"";
            if (line.rfind(key, 0) != 0) continue;
            std::string value = line.substr(key.size());
            if (!value.empty() && value.back() == '"') value.pop_back();
            if (value.rfind("$HOME", 0) == 0) value = homeDir.string() + value.substr(5);
            dir = value;
        }
        std::error_code ec;
        if (!dir.empty() && (!fs::is_directory(dir, ec) || dir == homeDir)) dir.clear();
    }
    if (dir.empty()) {
        const char* data = std::getenv("XDG_DATA_HOME");
        dir = (data && *data ? fs::path(data) : homeDir / ".local" / "share") / "revline" / "screenshots";
    } else {
        dir /= "Revline";
    }
    const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "revline-%Y%m%d-%H%M%S.png", &local);
    fs::path file = dir / name;
    for (int i = 2; fs::exists(file); ++i) file = dir / (std::string(name, std::strlen(name) - 4) + "-" + std::to_string(i) + ".png");
    return file;
}

} // namespace revline::render
