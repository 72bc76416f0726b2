#pragma once

// The renderer's own description of a frame: the scene every camera sees (SceneData, gathered
// once a frame) and how one camera looks at it (ViewData). It holds plain values only, so the
// scene walker, the tests and the benchmarks can all build one without the engine's objects.
// Colours are as a player sees them (sRGB, 0..1); the renderer converts them for lighting.

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace revline::render {

// Handles into the renderer's mesh and texture libraries. 0 is "none": the white texture or no mesh.
struct MeshId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(MeshId, MeshId) = default;
};

struct TextureId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(TextureId, TextureId) = default;
};

enum class ClearMode { Sky, Color, DepthOnly, Nothing };

struct Projection {
    bool orthographic = false;
    float fieldOfView = 60.0f;  // vertical, degrees
    float orthographicSize = 5.0f;  // half the view height in world units
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
};

struct CameraView {
    glm::mat4 view{1.0f};  // world to camera; the camera looks down its -Z
    Projection projection;
    std::optional<glm::mat4> projectionMatrix;  // overrides `projection` when set
    glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height in 0..1, origin bottom-left
    ClearMode clear = ClearMode::Sky;
    // A small picture (a minimap): meshes with a coarse stand-in draw that.
    bool coarse = false;
    glm::vec4 clearColor{0.19f, 0.3f, 0.47f, 1.0f};
};

struct Sky {
    glm::vec3 zenith{0.28f, 0.48f, 0.82f};
    glm::vec3 horizon{0.78f, 0.86f, 0.94f};
    glm::vec3 ground{0.36f, 0.35f, 0.33f};
    bool sunDisc = true;
};

struct Fog {
    bool enabled = false;
    std::optional<glm::vec3> color;  // the sky's horizon colour when unset
    float start = 30.0f;
    float end = 300.0f;
};

struct Ambient {
    glm::vec3 sky{0.55f, 0.6f, 0.7f};
    glm::vec3 ground{0.3f, 0.28f, 0.25f};
    float intensity = 0.45f;
    bool operator==(const Ambient&) const = default;
};

struct DirectionalLight {
    bool enabled = true;
    glm::vec3 direction{-0.4f, -1.0f, -0.3f};  // the way the light travels
    glm::vec3 color{1.0f, 0.96f, 0.88f};
    float intensity = 1.0f;
    bool shadows = true;
    float shadowDistance = 80.0f;  // shadows cover about this far in front of the camera
    bool operator==(const DirectionalLight&) const = default;
};

struct LocalLight {
    glm::vec3 position{0.0f};
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;
    bool spot = false;
    glm::vec3 direction{0.0f, 0.0f, -1.0f};  // spot lights only
    float spotAngle = 30.0f;  // full cone angle, degrees
    bool operator==(const LocalLight&) const = default;
};

struct Material {
    glm::vec4 baseColor{1.0f};
    TextureId texture;
    glm::vec2 uvScale{1.0f};
    glm::vec2 uvOffset{0.0f};
    glm::vec3 emission{0.0f};
    float emissionStrength = 1.0f;
    float specular = 0.25f;
    bool unlit = false;
    // Non-zero: the texture is laid out in metres on each face of a box-shaped object, one tile
    // this wide and tall (facades, kerbs), instead of by the mesh's own coordinates.
    glm::vec2 tileMetres{0.0f};
};

struct DrawItem {
    MeshId mesh;
    std::uint32_t part = 0;  // which of the mesh's material parts
    glm::mat4 world{1.0f};
    Material material;
    bool castShadows = true;
    // The same value for the same object in every frame (0: unknown). Casters that keep still
    // under a key go into the cached part of the shadow map; unknown ones are redrawn each frame.
    std::uintptr_t key = 0;
};

struct Particle {
    glm::vec3 position{0.0f};
    float size = 1.0f;
    glm::vec4 color{1.0f};
};

struct ParticleBatch {
    std::vector<Particle> particles;
    TextureId texture;  // none: a soft round dot
    bool additive = false;
};

// What every camera of a frame sees.
struct SceneData {
    static constexpr std::size_t maxLocalLights = 16;

    Ambient ambient;
    DirectionalLight sun;
    std::vector<LocalLight> lights;  // the nearest `maxLocalLights` to the camera are used
    std::vector<DrawItem> items;
    std::vector<ParticleBatch> particles;
    // Changes whenever the lights or items may have changed; 0 for data made by hand, which is
    // never taken for the same as an earlier frame's.
    std::uint64_t revision = 0;
};

// How one camera looks at the scene.
struct ViewData {
    CameraView camera;
    Sky sky;
    Fog fog;
    bool sunShadows = true;  // false: this view draws without the sun's shadows
};

// One camera's whole frame, for tests and tools that build one by hand.
struct RenderFrame : ViewData, SceneData {};

}  // namespace revline::render
