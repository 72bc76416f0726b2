/*
 * Turns a quality preset, a player's choices or a description of the machine into the numbers the
 * renderer works from. A preset starts from the struct's defaults and overwrites them for the two
 * lower levels. fromChoices lays the player's choices over a preset and passes the result through
 * clamped, so what it returns is in range. One table serves both directions between presets and
 * their names.
 */
#include "engine/render/GraphicsSettings.h"

#include <algorithm>
#include <array>
#include <utility>

namespace revline::render {

namespace {

constexpr std::array<std::pair<QualityPreset, std::string_view>, 3> names{
    {{QualityPreset::Low, "low"}, {QualityPreset::Medium, "medium"}, {QualityPreset::High, "high"}}};

}  // namespace

std::string_view presetName(QualityPreset preset) {
    for (const auto& [p, name] : names)
        if (p == preset) return name;
    // Reached only by a value outside the three enumerators, since the table holds each of them.
    return "high";
}

std::optional<QualityPreset> parsePreset(std::string_view name) {
    for (const auto& [p, n] : names)
        if (n == name) return p;
    return std::nullopt;
}

GraphicsSettings GraphicsSettings::forPreset(QualityPreset preset) {
    GraphicsSettings s;
    s.preset = preset;
    switch (preset) {
    case QualityPreset::Low:
        s.shadowMapSize = 1024;
        s.softShadows = false;
        s.simpleShading = true;
        s.localLights = 4;
        s.particleDensity = 0.35f;
        s.msaaSamples = 0;
        s.textureCameraEvery = 2;
        s.detailPixels = 5;
        break;
    case QualityPreset::Medium:
        s.shadowMapSize = 1024;
        s.softShadows = false;
        s.simpleShading = true;
        s.localLights = 8;
        s.particleDensity = 0.65f;
        s.msaaSamples = 2;
        s.textureCameraEvery = 2;
        s.detailPixels = 3;
        break;
    // High keeps the member defaults from the header, so changing a default there changes this
    // preset too.
    case QualityPreset::High: break;
    }
    return s;
}

QualityPreset GraphicsSettings::automaticPreset(bool softwareRasterizer, unsigned cores) {
    if (!softwareRasterizer) return QualityPreset::High;
    // A software rasterizer shades on the processor: its cores are the whole graphics budget.
    if (cores >= 8) return QualityPreset::High;
    if (cores >= 4) return QualityPreset::Medium;
    // A core count of 0 ends up here as well.
    return QualityPreset::Low;
}

GraphicsSettings GraphicsSettings::fromChoices(QualityPreset preset, bool shadows, bool dynamicResolution,
                                               int scalePercent) {
    GraphicsSettings s = forPreset(preset);
    if (!shadows) s.shadowMapSize = 0;
    s.dynamicResolution = dynamicResolution;
    // 75 percent becomes 0.75; 30 becomes 0.3, which clamped then raises to 0.5.
    s.renderScale = static_cast<float>(scalePercent) / 100.0f;
    return s.clamped();
}

GraphicsSettings GraphicsSettings::clamped() const {
    GraphicsSettings s = *this;
    // Zero and below mean off and must not be raised to the smallest map: 0 stays 0, while 100
    // becomes 256.
    s.shadowMapSize = s.shadowMapSize <= 0 ? 0 : std::clamp(s.shadowMapSize, 256, 4096);
    s.localLights = std::clamp(s.localLights, 0, 16);
    s.particleDensity = std::clamp(s.particleDensity, 0.1f, 1.0f);
    // Rounds down to a count on offer: 3 becomes 2, 1 becomes 0, 8 becomes 4.
    s.msaaSamples = s.msaaSamples >= 4 ? 4 : s.msaaSamples >= 2 ? 2 : 0;
    s.renderScale = std::clamp(s.renderScale, minScale, maxScale);
    s.textureCameraEvery = std::clamp(s.textureCameraEvery, 1, 4);
    s.detailPixels = std::clamp(s.detailPixels, 0.0f, 8.0f);
    return s;
}

}  // namespace revline::render
