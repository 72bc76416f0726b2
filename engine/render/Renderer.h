#pragma once

// The 3D renderer: draws a RenderFrame (one camera's view) into a framebuffer. Passes: sun
// shadow map, sky (or clear), opaque surfaces instanced by mesh and texture, transparent
// surfaces back to front, particles. Needs a current GL 3.3 core context for its lifetime.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/render/GlObject.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/TextureLibrary.h"

namespace revline::render {

struct RenderStats {
    int drawCalls = 0;
    int itemsDrawn = 0;
    int itemsCulled = 0;
    int shadowCasters = 0;
    int particles = 0;
    int prepassDrawCalls = 0;  // the depth pre-pass's draws, not counted in drawCalls
    int dynamicShadowCasters = 0;  // of shadowCasters, those drawn afresh over the cached static part
    bool staticShadowsRedrawn = false;
    bool keptView = false;  // drawn again as this camera's last render, nothing gathered afresh
    // This thread's processor time inside the driver's draw calls. A software rasterizer shades
    // vertices and sorts triangles into tiles there: its work, not the gathering and submitting.
    double driverMicros = 0;
    long triangles = 0;  // over every pass of the render
};

// Where an object is, for culling: its mesh's bounding sphere placed in the world.
struct WorldSphere {
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
};

class Renderer {
public:
    struct Options {
        int shadowMapSize = 2048;
        // Lay down the opaque surfaces' depth first so each pixel is shaded once. Pays off where
        // fragments are dear (a software rasterizer); a GPU rejects hidden fragments cheaply anyway.
        bool depthPrepass = false;
        // One filtered shadow tap instead of four: a harder edge, but a software rasterizer spends
        // more on shadow lookups than on anything else a lit pixel does.
        bool singleShadowTap = false;
        // Ambient, sun and fog worked out per vertex, no sun highlight, one shadow tap: a pixel
        // then costs a texture and a shadow lookup. Local lights stay per pixel (a lamp's pool on
        // a road of two triangles would vanish between its corners).
        bool vertexLighting = false;
        // Surface textures read from the nearest mip level alone, not a blend of two.
        bool oneMipLevel = false;
        // Of the frame's point and spot lights, the nearest this many are used (0-16).
        int maxLocalLights = 16;
        // Objects smaller than this many pixels across on screen are left out (0: none are).
        float minPixels = 0.0f;
        // When the shadow map's fit moves, the still casters are drawn into a second map over two
        // frames (half each) while the first, one step behind, keeps shading; then they swap.
        // No frame pays for the whole map.
        bool spreadShadowRedraws = false;

        bool operator==(const Options&) const = default;
    };

    Renderer();
    explicit Renderer(const Options& options);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Takes effect from the next render; a new shadow map size starts an empty map.
    void setOptions(const Options& options);
    // Whether the two options build the same surface programs (else they are built anew).
    static bool sameSurfaces(const Options& a, const Options& b) {
        return a.singleShadowTap == b.singleShadowTap && a.vertexLighting == b.vertexLighting;
    }
    const Options& options() const { return options_; }

    MeshLibrary& meshes() { return meshes_; }
    TextureLibrary& textures() { return textures_; }

    // Draws one camera's view of a scene; cameras of one frame share its SceneData.
    void render(const SceneData& scene, const ViewData& look, const TargetRef& target);
    void render(const RenderFrame& frame, const TargetRef& target);
    // Whether rendering this view would draw the still casters' shadows afresh (the map's fit
    // moved, or nothing is kept yet): a caller can leave other work to a cheaper frame.
    bool staticShadowsDue(const SceneData& scene, const ViewData& look, const TargetRef& target);
    // Draws a tiny scene with every kind of surface (lit by lamps or not, shadowed or not, see-
    // through) and a particle, so the programs and the driver's variants of them are built now
    // rather than in the middle of a drive, when a brake light first comes on.
    void warmUp();
    const RenderStats& stats() const { return stats_; }

    static glm::mat4 projectionMatrix(const CameraView& camera, float aspect);
    // The camera's viewport in pixels of a target: x, y (bottom-left), width, height.
    static glm::ivec4 viewportPixels(const CameraView& camera, int targetWidth, int targetHeight);

private:
    struct Instance;
    struct Batch {
        MeshId mesh;
        std::uint32_t part = 0;
        GLuint texture = 0;
        bool mirrored = false;
        bool lit = false;  // some instance has local lights
        bool shadowed = false;  // some instance is inside the shadow map's box
        glm::vec4 lights{-1.0f};  // up to four indices into the frame's local lights, -1 for none
        std::size_t first = 0;
        std::size_t count = 0;
        float pixels = 0.0f;  // the instances' rough area on screen
        float nearest = 0.0f;  // the depth along the view of its nearest instance
        bool depthFirst = false;  // drawn by the depth pre-pass
    };

    // A caster drawn into the cached static shadows, as it was then.
    struct StaticCaster {
        std::uintptr_t key;
        MeshId mesh;
        std::uint32_t part;
        glm::mat4 world;
        friend bool operator==(const StaticCaster&, const StaticCaster&) = default;
    };
    struct Motion {
        glm::mat4 world;
        int stillRenders = 0;
        std::uint64_t seen = 0;
    };
    // True when the caster under `key` has kept still long enough to go into the cached shadows.
    bool keepsStill(std::uintptr_t key, const glm::mat4& world);
    bool staticShadowsCurrent(const glm::mat4& lightViewProjection);
    void drawShadows(const glm::mat4& lightViewProjection, bool staticShadowsKept);

    // A rectangle of shadow map texels, max exclusive.
    struct TexelArea {
        glm::ivec2 min{0};
        glm::ivec2 max{0};
        bool empty() const { return max.x <= min.x || max.y <= min.y; }
        bool overlaps(const TexelArea& o) const {
            return !empty() && !o.empty() && min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
        }
        TexelArea unite(const TexelArea& o) const {
            if (o.empty()) return *this;
            if (empty()) return o;
            return {glm::min(min, o.min), glm::max(max, o.max)};
        }
    };
    TexelArea texelArea(const glm::mat4& lightViewProjection, const glm::vec3& centre, float radius) const;
    // Adds a moving caster's area to `areas`, joined with others where that is cheaper, so
    // casters far apart each clear and restore a small patch instead of the box around them all.
    static void addArea(std::vector<TexelArea>& areas, TexelArea area);
    // One render's camera, worked out once.
    struct View {
        glm::ivec4 viewport{0};
        glm::mat4 projection{1.0f};
        glm::mat4 viewProjection{1.0f};
        glm::vec3 cameraPosition{0.0f};
        glm::vec3 cameraForward{0.0f};
        bool mirrored = false;
        bool shadows = false;
        glm::mat4 lightViewProjection{1.0f};
        std::array<glm::vec4, 6> viewPlanes{};
        std::array<glm::vec4, 6> lightPlanes{};
        // Building the next still-caster map for `buildFit` while `lightViewProjection` (the map
        // in use, one step behind) shades.
        bool building = false;
        glm::mat4 buildFit{1.0f};
        std::array<glm::vec4, 6> buildPlanes{};
        bool orthographic = false;
        float pixelsPerMetre = 1.0f;
        float minPixels = 0.0f;  // 0: nothing is too small
        float pixelsAcross(const WorldSphere& s) const;
    };
    // A drawn item that passed culling, with what sorting and batching need.
    struct Candidate {
        const DrawItem* item;
        GLuint texture;
        bool mirrored;
        float depth;
        WorldSphere sphere;
        glm::vec4 lights{-1.0f};
        bool lit = false;
        bool shadowed = false;
        float pixels = 0.0f;
    };
    // The render's steps: the camera, its local lights, what it and the sun see, the batches
    // those make, and the passes that draw them.
    std::optional<View> viewOf(const SceneData& scene, const ViewData& look, const TargetRef& target);
    void chooseLights(const SceneData& scene, const View& view);
    glm::vec4 lightsFor(const WorldSphere& sphere) const;
    void gather(const SceneData& scene, const View& view);
    // True when the cached still-caster shadows stay as they are.
    bool buildBatches(const ViewData& look, const View& view);
    void addBatches(std::span<const Candidate> list, std::vector<Batch>& batches, bool mergeable, bool whole,
                    bool coarse);
    // Half of the next still-caster map, into the spare one; the next render swaps them once both
    // halves are in.
    void buildNextShadows(const View& view);
    void beginShadowPass(const ShadowMap& map, const glm::mat4& lightViewProjection);
    void swapInBuiltShadows();
    void drawPasses(const SceneData& scene, const ViewData& look, const View& view, const TargetRef& target,
                    bool staticShadowsKept, bool drawShadowMap);
    void setSurfaceUniforms(const SceneData& scene, const ViewData& look, const View& view);
    void drawOpaque(const View& view);
    void drawSky(const SceneData& scene, const ViewData& look, const glm::mat4& viewProjection);
    enum class Pass { Shadow, Prepass, Shade };
    void drawBatches(std::span<const Batch> batches, Pass pass, bool viewMirrored, bool shadows);
    ShaderProgram& surface(bool shadows, bool lit);
    void setBatchLights(ShaderProgram& program, const glm::vec4& indices);
    void drawParticles(const SceneData& scene, const ViewData& look, const glm::mat4& projection);
    void bindInstances(const GpuMesh& mesh, std::size_t first);

    MeshLibrary meshes_;
    TextureLibrary textures_;
    Options options_;
    // The sun's shadow map of a view: the still casters, kept while they and the fit stay, with
    // the moving ones over them. Two views on one screen (two players) keep one each, so neither
    // view's fit throws out the other's still casters every frame.
    struct ShadowSlot {
        explicit ShadowSlot(int size) : map(size) {}
        ShadowMap map;
        std::vector<TexelArea> drawnDynamicAreas;  // where the map holds moving casters now
        std::vector<StaticCaster> cachedStaticCasters;
        glm::mat4 cachedLightViewProjection{0.0f};
        std::uint64_t cachedMeshRevision = 0;
        bool valid = false;
        GLuint framebuffer = 0;
        glm::ivec4 viewport{0};
        std::uint64_t lastUsed = 0;
        // The next still-caster map, built over two frames (see Options::spreadShadowRedraws).
        std::optional<ShadowMap> spare;
        int builtHalves = 0;  // 0: none under way; 1: the first half is in; 2: complete, swapped in next render
        glm::mat4 buildFit{0.0f};
        std::vector<StaticCaster> buildStaticBegun;  // the casters the first half was drawn from
    };
    static constexpr std::size_t maxShadowSlots = 2;
    // The slot of the view drawn at `viewport` of `framebuffer`, made or taken over as needed.
    ShadowSlot& shadowSlotFor(GLuint framebuffer, const glm::ivec4& viewport);
    std::vector<ShadowSlot> shadowSlots_;  // at most maxShadowSlots, never moved once made
    ShadowSlot* shadow_ = nullptr;  // this render's
    std::vector<TexelArea> dynamicAreas_;  // where this frame's moving casters draw
    std::vector<StaticCaster> staticCasters_;
    std::vector<Candidate> buildCasters_;  // this render's casters of the next still-caster map
    std::vector<StaticCaster> buildStatic_;
    std::vector<Batch> buildBatches_;
    std::unordered_map<std::uintptr_t, Motion> motion_;
    std::uint64_t renderCount_ = 0;
    std::array<std::optional<ShaderProgram>, 4> surfaces_;  // by shadows + 2 * local lights, built when first needed
    ShaderProgram prepass_;
    ShaderProgram depth_;
    std::array<std::optional<ShaderProgram>, 2> skies_;  // per pixel, per vertex; built when first needed
    ShaderProgram particle_;
    GlVertexArray emptyVao_;
    GlVertexArray particleVao_;
    GlBuffer particleBuffer_;
    GlSampler oneLevelSampler_;
    std::vector<Instance> instances_;
    std::vector<const LocalLight*> lights_;  // this render's, nearest first
    std::vector<Candidate> opaque_;
    std::vector<Candidate> transparent_;
    std::vector<Candidate> casters_;
    std::vector<Candidate> stillCasters_;
    std::array<glm::vec4, RenderFrame::maxLocalLights> lightPositions_{};  // this render's lights: xyz, range
    std::array<glm::vec4, RenderFrame::maxLocalLights> lightColors_{};  // rgb, spot inner cosine (-2: point)
    std::array<glm::vec4, RenderFrame::maxLocalLights> lightSpots_{};  // direction, outer cosine
    static constexpr std::uint32_t wholeMesh = ~0u;  // a batch drawing every part at once (shadows)
    std::vector<Batch> staticShadowBatches_;
    std::vector<std::vector<Batch>> restoreShadowBatches_;  // per drawn dynamic area
    std::vector<Batch> dynamicShadowBatches_;
    // A camera's last drawing, kept to draw again as it was while neither the camera nor the
    // scene changed: a still view costs its draw calls, not a gathering of the whole scene.
    struct KeptView {
        std::uint64_t revision = 0;  // the SceneData's; 0 never matches
        std::uint64_t meshRevision = 0;
        GLuint framebuffer = 0;
        glm::ivec4 viewport{0};
        glm::mat4 viewProjection{0.0f};
        glm::mat4 lightViewProjection{0.0f};
        bool shadows = false;
        bool coarse = false;
        bool movingCasters = false;  // its shadows had casters drawn afresh
        std::uint64_t lastUsed = 0;
        std::vector<Batch> opaque;
        std::vector<Batch> transparent;
        GlBuffer instances;
        RenderStats stats;
    };
    // The kept view for this camera: `reusable` when it can be drawn again as it is.
    KeptView& keptView(const SceneData& scene, const ViewData& look, const View& view, const TargetRef& target,
                       bool& reusable);
    std::array<KeptView, 4> kept_;
    KeptView* drawing_ = nullptr;  // the kept view this render draws from
    RenderStats stats_;
};

}  // namespace revline::render
