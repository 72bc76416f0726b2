#pragma once

// Reads the active scene into the renderer's SceneData: what every camera sees (MeshFilter +
// MeshRenderer objects, lights, particles), kept from frame to frame. One entry per renderer,
// its mesh and textures resolved once; a moved transform tells its entry, which alone is placed
// again; the renderers' setters tell (MeshValuesVersion) when one of them changed, and each
// material in use is compared with what its items were made of, so a still scene costs a look
// at its materials. The set of renderers is read again only when it changes. Cameras share the one SceneData; each gets its
// own ViewData. The engine's world is Y up with +Z forward and +X to the right as seen through
// a camera; the view matrix carries the mirror that puts +X on the right of the screen.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderResources.h"

namespace revline {
class Camera;
class Engine;
class GameObject;
class Material;
class MeshFilter;
class MeshRenderer;
struct Texture;
}  // namespace revline

namespace revline::render {

class SceneFrameBuilder : private TransformWatcher {
public:
    using ParticleSource = std::function<void(const Engine&, std::vector<ParticleBatch>&)>;

    explicit SceneFrameBuilder(RenderResources& resources) : resources_(resources) {}
    ~SceneFrameBuilder();
    SceneFrameBuilder(const SceneFrameBuilder&) = delete;
    SceneFrameBuilder& operator=(const SceneFrameBuilder&) = delete;

    // Everything but the cameras: drawn items, the sun, local lights, particles, brought up to
    // date with the engine's world. Valid until the next call.
    const SceneData& world(Engine& engine);
    // How one camera looks at the world; `firstOnTarget` when nothing has drawn into its target yet.
    static ViewData look(const Camera& camera, bool firstOnTarget);
    // Enabled cameras of active objects: render-texture cameras first, then the screen's, each by depth.
    static std::vector<const Camera*> cameras(const Engine& engine);
    static glm::mat4 viewMatrix(const GameObject& cameraObject);

    void setParticleSource(ParticleSource source) { particles_ = std::move(source); }
    // Renderer entries read afresh in the last world(), for tests and benchmarks.
    std::size_t entriesUpdated() const { return updated_; }

private:
    // A material's values as the items were made from them, checked once a frame for all the
    // entries that use it.
    struct MaterialSource {
        const revline::Material* material = nullptr;
        std::uint64_t revision = 0;
        Color color;
        Color emission;
        float specular = 0.0f;
        Vec2 tile{0, 0};
        bool operator==(const MaterialSource&) const = default;
    };
    struct MaterialWatch {
        MaterialSource source;
        std::vector<std::uint32_t> users;  // entries
    };
    // What a drawn part was made from.
    struct PartSource {
        const revline::Material* material = nullptr;
        const revline::Texture* texture = nullptr;
    };
    struct Entry {
        const MeshRenderer* renderer = nullptr;
        const MeshFilter* filter = nullptr;
        Transform* transform = nullptr;
        std::string meshName;
        MeshId mesh;
        std::vector<const revline::Material*> materials;  // the renderer's list as resolved
        bool castShadows = true;
        std::vector<PartSource> parts;  // one per drawn item
        std::size_t first = 0;  // its items in scene_.items
        std::uint32_t next = none;  // the next entry on the same transform
        bool moved = false;
        bool changed = false;
    };
    static constexpr std::uint32_t none = ~std::uint32_t{0};

    void transformChanged(Transform& t, TransformChange change, std::uint32_t key) override;
    void rebuild(const Engine& engine);
    void unwatchAll();
    // Whether the entry's renderer or filter differ from what its items were made of.
    bool rendererChanged(const Entry& e) const;
    // The entries whose renderers or materials changed since their items were made; the
    // renderers are looked at when `rendererValues` (MeshValuesVersion) moved on.
    void findChanged(std::uint64_t rendererValues);
    // The entry's items from its renderer, appended to `items` (none without a known mesh).
    void resolve(Entry& e, std::vector<DrawItem>& items);
    // Its items made again in place; false when it now draws another number of them.
    bool refresh(std::uint32_t entry);
    void watchMaterials();
    void watchMaterialsOf(std::uint32_t entry);
    static MaterialSource sourceOf(const revline::Material& m);
    // Its items' world matrix and the tiling that follows the object's scale.
    void place(const Entry& e);
    void gatherLights(const Engine& engine);

    RenderResources& resources_;
    ParticleSource particles_;
    SceneData scene_;
    std::vector<Entry> entries_;
    std::vector<LocalLight> lightsScratch_;
    std::vector<std::uint32_t> moved_;  // entries told of a new pose since the last world()
    std::vector<std::uint32_t> changed_;  // entries whose sources changed, found this frame
    std::vector<MaterialWatch> materials_;
    std::unordered_map<const revline::Material*, std::size_t> materialIndex_;
    std::vector<DrawItem> scratch_;
    std::uint64_t version_ = ~std::uint64_t{0};  // the registry's renderer set entries_ was built from
    std::uint64_t valuesVersion_ = 0;  // the MeshValuesVersion the renderers were last looked at
    bool stale_ = true;  // rebuild at the next world()
    std::size_t updated_ = 0;
};

}  // namespace revline::render
