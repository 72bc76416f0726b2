/*
 * Turns the engine's live components into flat draw items, lights and per-camera view settings.
 * world() is the hub: it reads the lights, chooses between a full rebuild and small repairs, and
 * raises the scene's revision when lights or items were renewed. Each entry owns a range of
 * scene_.items, so a repair may overwrite items but must not change their number. Transform
 * notices only queue indices or set stale_; the work waits for the next world() call. The camera
 * functions are static and share none of that state.
 */
#include "engine/render/SceneFrameBuilder.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Light.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"

namespace revline::render {
namespace {

glm::vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

// Only a "gen:" at the very start counts. "gen:glow" is held out, so place() leaves its UV scale
// alone.
bool isGenerated(const std::string& source) { return source.rfind("gen:", 0) == 0 && source != "gen:glow"; }

// Generated surface textures repeat every few metres instead of stretching over the object.
glm::vec2 tiling(const std::string& mesh, const std::string& source, const glm::vec3& scale) {
    constexpr float tileMetres = 4.0f;
    // A plane is taken as 10 units wide at scale 1, other meshes as 1. A plane scaled 2 by 3 spans
    // 20 by 30 metres and repeats 5 by 8 times, 7.5 rounding up, so the pattern ends on a whole
    // tile.
    const float extent = mesh == "plane" ? 10.0f : 1.0f;
    const float sx = std::abs(scale.x) * extent;
    const float sz = std::abs(scale.z) * extent;
    // A road fits its width once and repeats along z by length over width: 10 by 120 metres gives
    // 1 by 12. The 0.01 floor keeps a zero width from dividing by zero.
    if (source == "gen:road") return {1.0f, std::max(1.0f, std::round(sz / std::max(sx, 0.01f)))};
    return {std::max(1.0f, std::round(sx / tileMetres)), std::max(1.0f, std::round(sz / tileMetres))};
}

// The texture a material shows: its main one, else the neon strips' colour.
const revline::Texture* shownTexture(const revline::Material& m) {
    std::shared_ptr<revline::Texture> tex = m.texture("_MainTex");
    if (!tex) tex = m.texture("_ShadowTex");
    return tex.get();
}

// Part i of a mesh takes material i; parts beyond the list take the last material.
const revline::Material* materialOf(const MeshRenderer& r, std::size_t part) {
    // Tested first because size() - 1 would wrap round on an empty list. With two materials, parts
    // 0 to 3 take 0, 1, 1, 1.
    if (r.materials().empty()) return nullptr;
    return r.materials()[std::min(part, r.materials().size() - 1)].get();
}

}  // namespace

// A transform may outlive the builder and would otherwise notify a dead watcher.
SceneFrameBuilder::~SceneFrameBuilder() { unwatchAll(); }

glm::mat4 SceneFrameBuilder::viewMatrix(const GameObject& cameraObject) {
    const Transform& t = cameraObject.transform();
    // Built from position and rotation alone, so a scaled camera object does not stretch the
    // picture.
    const glm::mat4 rigid = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // A point 5 ahead has z = 5 in the camera's own space and comes out at -5, where an OpenGL
    // style projection looks. The flip also reverses triangle winding.
    return glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, -1.0f}) * glm::inverse(rigid);
}

std::vector<const Camera*> SceneFrameBuilder::cameras(const Engine& engine) {
    std::vector<const Camera*> out;
    for (const Camera* c : engine.findObjectsOfType<Camera>())
        if (c->enabled()) out.push_back(c);
    // Stable, so cameras of equal depth keep the order the engine found them in. Drawing in this
    // order fills a texture before a screen camera shows it.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        const bool ta = a->targetTexture != nullptr;
        const bool tb = b->targetTexture != nullptr;
        if (ta != tb) return ta;
        return a->depth < b->depth;
    });
    return out;
}

ViewData SceneFrameBuilder::look(const Camera& camera, bool firstOnTarget) {
    ViewData look;
    CameraView& view = look.camera;
    view.view = viewMatrix(camera.gameObject());
    view.projection.orthographic = camera.orthographic;
    view.projection.fieldOfView = camera.fieldOfView;
    view.projection.orthographicSize = camera.orthographicSize;
    view.projection.nearPlane = camera.nearClip;
    view.projection.farPlane = camera.farClip;
    view.viewport = camera.viewport;
    const Color& bg = camera.background;
    view.clearColor = {bg.r, bg.g, bg.b, bg.a};
    // A screen camera with any other viewport, such as half of a split screen, gets its own sky
    // clear even when the target was already drawn to.
    const bool fullView = camera.viewport == glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
    // Texture cameras (the minimap) skip the sun's shadows: a second shadow pass per frame costs
    // as much as the main view's and barely shows from straight above.
    if (camera.targetTexture) look.sunShadows = false;
    view.coarse = camera.targetTexture != nullptr;
    if (camera.targetTexture) view.clear = ClearMode::Color;
    else if (firstOnTarget || !fullView) view.clear = ClearMode::Sky;
    else view.clear = ClearMode::DepthOnly;  // a camera stacked over the main view

    // The camera's background tints the sky; far fog hides the far clipping plane.
    look.sky.zenith = rgb(bg);
    // A background channel of 0.2 becomes 0.2 * 0.45 + 0.55 = 0.64 at the horizon.
    look.sky.horizon = glm::mix(rgb(bg), glm::vec3(1.0f), 0.55f);
    look.sky.ground = glm::mix(rgb(bg), glm::vec3(0.35f, 0.33f, 0.3f), 0.7f);
    // With a far clip of 1000, fog starts at 400 and is complete at 1000.
    look.fog.enabled = !camera.orthographic;
    look.fog.start = camera.farClip * 0.4f;
    look.fog.end = camera.farClip;
    return look;
}

void SceneFrameBuilder::gatherLights(const Engine& engine) {
    DirectionalLight sun;
    sun.enabled = false;
    Ambient ambient;
    std::vector<LocalLight>& lights = lightsScratch_;
    lights.clear();
    // Below zero, so a directional light of intensity 0 still counts as the sun. Ties keep the
    // first found: of 0.5, 1 and 1 the second wins.
    float sunIntensity = -1.0f;
    for (const Light* light : engine.findObjectsOfType<Light>()) {
        if (!light->enabled()) continue;
        const Transform& t = light->transform();
        if (light->type == LightType::Directional) {
            if (light->intensity <= sunIntensity) continue;  // the strongest one is the sun
            sunIntensity = light->intensity;
            sun.enabled = true;
            sun.direction = t.forward();
            sun.color = rgb(light->color);
            sun.intensity = light->intensity;
            continue;
        }
        LocalLight l;
        l.position = t.position();
        l.color = rgb(light->color);
        l.intensity = light->intensity;
        l.range = light->range;
        l.spot = light->type == LightType::Spot;
        l.direction = t.forward();
        l.spotAngle = light->spotAngle;
        lights.push_back(l);
    }
    if (!sun.enabled) ambient.intensity = 0.8f;  // no sun: let ambient light show the scene
    // Comparing before storing keeps the revision still while the lights are unchanged.
    if (sun == scene_.sun && ambient == scene_.ambient && lights == scene_.lights) return;
    scene_.sun = sun;
    scene_.ambient = ambient;
    // Swapping leaves the old buffer in the scratch list, which is cleared and filled again on the
    // next call.
    scene_.lights.swap(lights);
    ++scene_.revision;
}

const SceneData& SceneFrameBuilder::world(Engine& engine) {
    gatherLights(engine);
    updated_ = 0;
    // Filters count as well as renderers, because an object needs both to be drawn.
    const std::uint64_t version = engine.registry().version<MeshRenderer>() + engine.registry().version<MeshFilter>();
    if (version != version_) stale_ = true;
    const std::uint64_t values = engine.shared<MeshValuesVersion>().value;
    // findChanged() follows the entries' pointers, so it runs only while the list still fits the
    // scene; a rebuild reads everything afresh anyway.
    if (!stale_) findChanged(values);
    // A renderer that now draws another number of parts shifts every item after it: then the
    // whole set is read again.
    for (const std::uint32_t i : changed_)
        if (!stale_ && !refresh(i)) stale_ = true;
    if (stale_) {
        version_ = version;
        valuesVersion_ = values;
        rebuild(engine);
    } else if (!moved_.empty() || !changed_.empty()) {
        for (const std::uint32_t i : moved_) {
            Entry& e = entries_[i];
            if (!e.moved) continue;
            e.moved = false;
            place(e);
            ++updated_;
        }
        updated_ += changed_.size();
        ++scene_.revision;
    }
    for (const std::uint32_t i : changed_) entries_[i].changed = false;
    changed_.clear();
    moved_.clear();
    // Particles are asked for anew on each call and do not raise the revision, which speaks for
    // items and lights.
    scene_.particles.clear();
    if (particles_) particles_(engine, scene_.particles);
    return scene_;
}

// transformChanged() nulls the pointer of a transform that is gone, and it must not be touched
// here. This has to run before entries_ is cleared, since it finds the transforms through it.
void SceneFrameBuilder::unwatchAll() {
    for (const Entry& e : entries_)
        if (e.transform) e.transform->removeWatcher(this);
}

void SceneFrameBuilder::rebuild(const Engine& engine) {
    unwatchAll();
    entries_.clear();
    scene_.items.clear();
    // The engine's list of live renderers: what is drawn, without a walk of the scene.
    engine.registry().each<MeshRenderer>([&](const MeshRenderer& r) {
        const auto* filter = r.gameObject().getComponent<MeshFilter>();
        if (!filter || !r.enabled()) return;
        Entry e;
        e.renderer = &r;
        e.filter = filter;
        e.transform = &r.gameObject().transform();
        resolve(e, scene_.items);
        entries_.push_back(std::move(e));
    });
    // A transform keeps one key per watcher: the first entry on it gets the notices and passes
    // them along to the others on the same object.
    std::unordered_map<const Transform*, std::uint32_t> last;
    // If entries 2, 5 and 9 share a transform, 2 is registered under key 2, its next is 5, and the
    // next of 5 is 9. The map holds the end of each chain.
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        const auto [it, first] = last.try_emplace(e.transform, i);
        if (first) e.transform->addWatcher(this, i);
        else entries_[std::exchange(it->second, i)].next = i;
        place(e);
    }
    watchMaterials();
    updated_ = entries_.size();
    stale_ = false;
    ++scene_.revision;
}

// Fills parts and items side by side: parts[k] describes items[first + k], and place() relies on
// that pairing. `first` is an index into the list passed in, so it is wrong for scene_.items when
// that list is scratch_.
void SceneFrameBuilder::resolve(Entry& e, std::vector<DrawItem>& items) {
    const MeshRenderer& r = *e.renderer;
    e.meshName = e.filter->mesh();
    e.castShadows = r.castShadows();
    e.parts.clear();
    e.materials.clear();
    for (const auto& m : r.materials()) e.materials.push_back(m.get());
    e.first = items.size();
    e.mesh = resources_.mesh(e.meshName);
    if (!e.mesh) return;  // kept, drawing nothing, to see its mesh name change
    DrawItem item;
    item.mesh = e.mesh;
    item.castShadows = r.castShadows();
    item.key = reinterpret_cast<std::uintptr_t>(&r.gameObject());
    const GpuMesh* gpu = resources_.renderer().meshes().get(e.mesh);
    const std::size_t parts = gpu ? gpu->parts().size() : 1;
    for (std::size_t part = 0; part < parts; ++part) {
        // An empty part makes no item but still uses up its material number: with part 1 of 3
        // empty, part 2 keeps material 2.
        if (gpu && gpu->parts()[part].count == 0) continue;
        item.part = static_cast<std::uint32_t>(part);
        // The item is reused round the loop; without this reset a part lacking a material would
        // inherit the one before it.
        item.material = {};
        PartSource source;
        if (const revline::Material* m = materialOf(r, part)) {
            source = {m, shownTexture(*m)};
            item.material.baseColor = {m->color.r, m->color.g, m->color.b, m->color.a};
            item.material.emission = rgb(m->emission);
            item.material.specular = m->specular;
            if (m->tile.x > 0.0f && m->tile.y > 0.0f) item.material.tileMetres = {m->tile.x, m->tile.y};
            if (source.texture) item.material.texture = resources_.texture(source.texture->source);
        }
        e.parts.push_back(source);
        items.push_back(item);
    }
}

bool SceneFrameBuilder::rendererChanged(const Entry& e) const {
    const MeshRenderer& r = *e.renderer;
    // The size test keeps r.materials()[i] in range below. Only the choice of material is compared
    // here; findChanged() checks the values inside it.
    if (r.castShadows() != e.castShadows || r.materials().size() != e.materials.size() ||
        e.filter->mesh() != e.meshName)
        return true;
    for (std::size_t i = 0; i < e.materials.size(); ++i)
        if (r.materials()[i].get() != e.materials[i]) return true;
    return false;
}

SceneFrameBuilder::MaterialSource SceneFrameBuilder::sourceOf(const revline::Material& m) {
    // The texture is not part of the snapshot, so a swapped one is noticed only through the
    // revision.
    return {&m, m.revision(), m.color, m.emission, m.specular, m.tile};
}

void SceneFrameBuilder::watchMaterials() {
    materials_.clear();
    materialIndex_.clear();
    for (std::uint32_t i = 0; i < entries_.size(); ++i) watchMaterialsOf(i);
}

void SceneFrameBuilder::watchMaterialsOf(std::uint32_t entry) {
    for (const PartSource& p : entries_[entry].parts) {
        if (!p.material) continue;
        const auto [it, added] = materialIndex_.try_emplace(p.material, materials_.size());
        if (added) materials_.push_back({sourceOf(*p.material), {}});
        std::vector<std::uint32_t>& users = materials_[it->second].users;
        // Parts of one entry often share a material, and they arrive together, so the last user is
        // enough to look at. A refresh may list an entry again later; findChanged() still queues
        // it once.
        if (users.empty() || users.back() != entry) users.push_back(entry);
    }
}

void SceneFrameBuilder::findChanged(std::uint64_t rendererValues) {
    const auto mark = [this](std::uint32_t i) {
        if (entries_[i].changed) return;
        entries_[i].changed = true;
        changed_.push_back(i);
    };
    for (MaterialWatch& w : materials_) {
        const MaterialSource now = sourceOf(*w.source.material);
        if (now == w.source) continue;
        // Stored at once, so the same edit is not found again next frame; the users must therefore
        // be refreshed in this one.
        w.source = now;
        for (const std::uint32_t i : w.users) mark(i);
    }
    // The renderers' own values are looked at only when one was set.
    if (valuesVersion_ == rendererValues) return;
    valuesVersion_ = rendererValues;
    for (std::uint32_t i = 0; i < entries_.size(); ++i)
        if (rendererChanged(entries_[i])) mark(i);
}

bool SceneFrameBuilder::refresh(std::uint32_t entry) {
    Entry& e = entries_[entry];
    // Both are saved before resolve(), which clears the parts and overwrites `first`.
    const std::size_t count = e.parts.size();
    const std::size_t first = e.first;
    scratch_.clear();
    resolve(e, scratch_);
    e.first = first;
    // Another number of items would run into the next entry's range or leave old items behind, so
    // nothing is copied and world() rebuilds.
    if (scratch_.size() != count) return false;
    std::copy(scratch_.begin(), scratch_.end(), scene_.items.begin() + static_cast<std::ptrdiff_t>(first));
    place(e);
    watchMaterialsOf(entry);  // a material it took up is watched from now on
    return true;
}

void SceneFrameBuilder::place(const Entry& e) {
    const Transform& t = *e.transform;
    const glm::mat4 world = t.worldMatrix();
    for (std::size_t i = 0; i < e.parts.size(); ++i) {
        DrawItem& item = scene_.items[e.first + i];
        item.world = world;
        const revline::Texture* tex = e.parts[i].texture;
        // An item with a tile size in metres keeps its UV scale; other generated textures get new
        // repeats whenever the object is placed.
        if (tex && isGenerated(tex->source) && item.material.tileMetres.x == 0.0f)
            item.material.uvScale = tiling(e.meshName, tex->source, t.lossyScale());
    }
}

void SceneFrameBuilder::transformChanged(Transform&, TransformChange change, std::uint32_t key) {
    // `none` is the largest 32-bit value, so the bound test also ends the chain.
    for (std::uint32_t i = key; i < entries_.size(); i = entries_[i].next) {
        Entry& e = entries_[i];
        if (change == TransformChange::Gone) {
            // Dropped so unwatchAll() does not call into it. With stale_ set, world() rebuilds
            // before anything is placed through the null pointer.
            e.transform = nullptr;
            stale_ = true;
        } else if (!e.moved) {
            e.moved = true;
            moved_.push_back(i);
        }
    }
}

}  // namespace revline::render
