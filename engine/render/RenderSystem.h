#pragma once

// Draws the engine's frame after its updates: every enabled camera (render-texture cameras
// first, then the screen's by depth), then the UI widgets and overlays on top, into one frame
// buffer the window presents and screenshots read. The screen's cameras draw at the render
// scale (see GraphicsSettings), stretched to the frame before the UI goes on at full size.
// Needs a current GL 3.3 context; headless `--render` runs get one from a hidden window that
// this system owns.

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/DynamicResolution.h"
#include "engine/render/GpuTimer.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/RenderResources.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneFrameBuilder.h"
#include "engine/render/UiPainter.h"
#include "engine/render/UiRenderer.h"
#include "engine/render/Upscaler.h"
#include "engine/window/Window.h"

namespace revline::render {

class RenderSystem : public EngineSystem {
public:
    struct Options {
        glm::ivec2 size{1280, 720};
        // Multisampling; -1 picks 4 on graphics hardware and none on a software rasterizer,
        // where it costs several times the whole frame.
        int samples = -1;
        // Quality: none takes the automatic preset for this machine at a fixed full scale.
        std::optional<GraphicsSettings> graphics;
    };

    // Uses the GL context current now.
    RenderSystem(Engine& engine, const Options& options);
    // Opens its own hidden window first; nullptr and `error` when no GL context can be had.
    static std::unique_ptr<RenderSystem> createOffscreen(Engine& engine, const Options& options, std::string& error);
    ~RenderSystem() override;

    void afterUpdate() override { draw(); }
    void sceneLoaded() override;
    // Draws the current state of the world now.
    void draw();
    // The frame is drawn at this size from the next draw on (the window's drawable size).
    void setOutputSize(glm::ivec2 size) { size_ = glm::max(size, glm::ivec2(1)); }
    glm::ivec2 outputSize() const { return size_; }

    // Copies the last frame to a framebuffer (the window's, 0), scaled to fit.
    void present(const TargetRef& destination) const;
    ImageData capture() const;

    // Quality from the next frame on. MSAA applies on graphics hardware only: a software
    // rasterizer pays several times the whole frame for it, so there it stays off.
    void applyGraphics(const GraphicsSettings& settings);
    const GraphicsSettings& graphics() const { return graphics_; }
    // The preset for this machine (its GL and core count), for a first start.
    static QualityPreset automaticPreset();
    // The time a frame may take, from the display's refresh rate (default 60 Hz).
    void setFrameBudget(float milliseconds) { resolution_.setBudget(milliseconds); }
    // The share of the output size along each side the screen's cameras draw at now.
    float renderScale() const { return scale_; }
    // The size the screen's cameras drew at in the last frame.
    glm::ivec2 sceneSize() const { return sceneSize_; }
    // Saves the last frame as PNG; false and `error` naming the file when it cannot be written.
    bool saveScreenshot(const std::filesystem::path& file, std::string& error) const;

    Renderer& renderer() { return *renderer_; }
    RenderResources& resources() { return *resources_; }
    SceneFrameBuilder& frameBuilder() { return *builder_; }
    const UiRenderer& uiRenderer() const { return *ui_; }
    const RenderStats& lastStats() const { return stats_; }
    int samples() const { return scene_->samples(); }
    long framesDrawn() const { return framesDrawn_; }

private:
    std::unique_ptr<Window> ownedWindow_;  // first in, last out: the context outlives the GL objects
    Engine& engine_;
    glm::ivec2 size_;
    GraphicsSettings graphics_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<RenderResources> resources_;
    std::unique_ptr<SceneFrameBuilder> builder_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<UiPainter> painter_;
    // The frame the window shows and screenshots read: the scene target itself at full scale,
    // else the stretched picture (colour only); the UI is drawn on it.
    const RenderTarget& output() const { return frame_ ? *frame_ : *scene_; }
    // Whether this frame's texture cameras draw (every textureCameraEvery frames, a frame later
    // where the screen's still shadows are drawn afresh).
    bool texturesDueNow(const SceneData& world, const std::vector<const Camera*>& cameras, const TargetRef& screen);
    std::unique_ptr<RenderTarget> scene_;  // the screen's cameras
    std::unique_ptr<RenderTarget> frame_;
    std::unique_ptr<Upscaler> upscaler_;
    int requestedSamples_;
    int wantedSamples_ = 0;
    bool softwareRasterizer_;
    GpuTimer gpuTimer_;
    DynamicResolution resolution_{GraphicsSettings::minScale, GraphicsSettings::maxScale};
    float scale_ = 1.0f;
    bool startedDynamic_ = false;
    bool warmed_ = false;
    Renderer::Options warmedFor_;  // the options whose programs the warm-up built
    QualityPreset startedPreset_ = QualityPreset::High;
    glm::ivec2 sceneSize_{0};
    std::set<std::string> drawnTextures_;  // texture cameras' targets that hold a picture
    bool texturesPostponed_ = false;  // the texture cameras due last frame gave way to its shadows
    RenderStats stats_;
    long framesDrawn_ = 0;
};

// A new file for an F12 screenshot in the player's pictures folder (UserFolders), its name
// carrying the date and time; empty when no home folder is known. A user-dirs.dirs that cannot
// be read sets `warning`.
std::filesystem::path screenshotFile(std::string* warning = nullptr);

}  // namespace revline::render
