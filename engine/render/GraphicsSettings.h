#pragma once

// How much the renderer spends on a frame: one preset (low, medium, high) fills in the details,
// which a settings screen may then change one by one. RenderSystem::applyGraphics takes effect
// from the next frame.

#include <optional>
#include <string>
#include <string_view>

namespace revline::render {

enum class QualityPreset { Low, Medium, High };

std::string_view presetName(QualityPreset preset);
// "low", "medium" or "high"; none for anything else.
std::optional<QualityPreset> parsePreset(std::string_view name);

struct GraphicsSettings {
    QualityPreset preset = QualityPreset::High;
    int shadowMapSize = 2048;  // texels along a side; 0 turns the sun's shadows off
    bool softShadows = true;  // four filtered taps per lookup instead of one
    // Surfaces lit per vertex, without the sun's highlight, their textures read from one mip
    // level, the sky coloured per vertex: a software rasterizer shades a pixel for a fraction of
    // the cost, at full resolution.
    bool simpleShading = false;
    int localLights = 16;  // point and spot lights a frame may use, nearest first (0-16)
    float particleDensity = 1;  // share of each effect's particles drawn (0.1-1)
    int msaaSamples = 4;  // 0 (off), 2 or 4; graphics hardware only, see RenderSystem
    int textureCameraEvery = 2;  // cameras drawing into textures (the minimap) redraw every n-th frame (1-4)
    float detailPixels = 2;  // objects smaller than this on screen are not drawn (0-8)
    // The 3D scene renders at a scale of the window held to the frame budget; the UI always
    // draws at full size. Off: the scene renders at `renderScale`.
    bool dynamicResolution = true;
    float renderScale = 1;  // 0.5-1 of the window along each side

    static constexpr float minScale = 0.5f;
    static constexpr float maxScale = 1.0f;

    static GraphicsSettings forPreset(QualityPreset preset);
    // The preset for a machine: a software rasterizer on few cores gets low, on many high.
    static QualityPreset automaticPreset(bool softwareRasterizer, unsigned cores);
    // What a player chooses on the settings screen: a preset, shadows on or off, and either a
    // dynamic scale or a fixed one in percent.
    static GraphicsSettings fromChoices(QualityPreset preset, bool shadows, bool dynamicResolution, int scalePercent);
    // Every value brought into its range.
    GraphicsSettings clamped() const;
    bool operator==(const GraphicsSettings&) const = default;
};

}  // namespace revline::render
