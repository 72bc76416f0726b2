#include "engine/render/SceneFrameBuilder.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Light.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"

namespace revline::render {
namespace {

glm::vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

bool isGenerated(const std::string& source) { return source.rfind("gen:", 0) == 0 && source != "gen:glow"; }

// Generated surface textures repeat every few metres instead of stretching over the object.
glm::vec2 tiling(const std::string& mesh, const std::string& source, const glm::vec3& scale) {
    constexpr float tileMetres = 4.0f;
    const float extent = mesh == "plane" ? 10.0f : 1.0f;
    const float sx = std::abs(scale.x) * extent;
    const float sz = std::abs(scale.z) * extent;
    if (source == "gen:road") return {1.0f, std::max(1.0f, std::round(sz / std::max(sx, 0.01f)))};
    return {std::max(1.0f, std::round(sx / tileMetres)), std::max(1.0f, std::round(sz / tileMetres))};
}

}  // namespace

glm::mat4 SceneFrameBuilder::viewMatrix(const GameObject& cameraObject) {
    const Transform& t = cameraObject.transform();
    const glm::mat4 rigid = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, -1.0f}) * glm::inverse(rigid);
}

std::vector<const Camera*> SceneFrameBuilder::cameras(const Engine& engine) {
    std::vector<const Camera*> out;
    for (const Camera* c : engine.findObjectsOfType<Camera>())
        if (c->enabled()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        const bool ta = a->targetTexture != nullptr;
        const bool tb = b->targetTexture != nullptr;
        if (ta != tb) return ta;
        return a->depth < b->depth;
    });
    return out;
}

void SceneFrameBuilder::applyCamera(RenderFrame& frame, const Camera& camera, bool firstOnTarget) {
    CameraView& view = frame.camera;
    view.view = viewMatrix(camera.gameObject());
    view.projection.orthographic = camera.orthographic;
    view.projection.fieldOfView = camera.fieldOfView;
    view.projection.orthographicSize = camera.orthographicSize;
    view.projection.nearPlane = camera.nearClip;
    view.projection.farPlane = camera.farClip;
    view.viewport = camera.viewport;
    const Color& bg = camera.background;
    view.clearColor = {bg.r, bg.g, bg.b, bg.a};
    const bool fullView = camera.viewport == glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
    // Texture cameras (the minimap) skip the sun's shadows: a second shadow pass per frame costs
    // as much as the main view's and barely shows from straight above.
    if (camera.targetTexture) frame.sun.shadows = false;
    view.coarse = camera.targetTexture != nullptr;
    if (camera.targetTexture) view.clear = ClearMode::Color;
    else if (firstOnTarget || !fullView) view.clear = ClearMode::Sky;
    else view.clear = ClearMode::DepthOnly;  // a camera stacked over the main view

    // The camera's background tints the sky; far fog hides the far clipping plane.
    frame.sky.zenith = rgb(bg);
    frame.sky.horizon = glm::mix(rgb(bg), glm::vec3(1.0f), 0.55f);
    frame.sky.ground = glm::mix(rgb(bg), glm::vec3(0.35f, 0.33f, 0.3f), 0.7f);
    frame.fog.enabled = !camera.orthographic;
    frame.fog.start = camera.farClip * 0.4f;
    frame.fog.end = camera.farClip;
}

RenderFrame SceneFrameBuilder::world(const Engine& engine) {
    RenderFrame frame;
    frame.sun.enabled = false;
    float sunIntensity = -1.0f;
    for (const Light* light : engine.findObjectsOfType<Light>()) {
        if (!light->enabled()) continue;
        const Transform& t = light->transform();
        if (light->type == LightType::Directional) {
            if (light->intensity <= sunIntensity) continue;  // the strongest one is the sun
            sunIntensity = light->intensity;
            frame.sun.enabled = true;
            frame.sun.direction = t.forward();
            frame.sun.color = rgb(light->color);
            frame.sun.intensity = light->intensity;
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
        frame.lights.push_back(l);
    }
    if (!frame.sun.enabled) frame.ambient.intensity = 0.8f;  // no sun: let ambient light show the scene

    // The engine's list of live renderers: what is drawn, without a walk of the scene.
    engine.registry().each<MeshRenderer>([&](const MeshRenderer& r) {
        const MeshRenderer* renderer = &r;
        GameObject& o = r.gameObject();
        const auto* filter = o.getComponent<MeshFilter>();
        if (!filter || !renderer->enabled()) return;
        const MeshId mesh = resources_.mesh(filter->mesh);
        if (!mesh) return;
        DrawItem item;
        item.mesh = mesh;
        item.world = o.transform().worldMatrix();
        item.castShadows = renderer->castShadows;
        item.key = reinterpret_cast<std::uintptr_t>(&o);
        const GpuMesh* gpu = resources_.renderer().meshes().get(mesh);
        const std::size_t parts = gpu ? gpu->parts().size() : 1;
        // Part i of the mesh takes material i; parts beyond the list take the last material.
        for (std::size_t part = 0; part < parts; ++part) {
            if (gpu && gpu->parts()[part].count == 0) continue;
            const std::size_t slot = std::min(part, renderer->materials.empty() ? 0 : renderer->materials.size() - 1);
            item.part = static_cast<std::uint32_t>(part);
            item.material = {};
            if (slot < renderer->materials.size() && renderer->materials[slot]) {
                const revline::Material& m = *renderer->materials[slot];
                item.material.baseColor = {m.color.r, m.color.g, m.color.b, m.color.a};
                item.material.emission = rgb(m.emission);
                item.material.specular = m.specular;
                if (m.tile.x > 0.0f && m.tile.y > 0.0f) item.material.tileMetres = {m.tile.x, m.tile.y};
                std::shared_ptr<revline::Texture> tex = m.texture("_MainTex");
                if (!tex) tex = m.texture("_ShadowTex");  // neon strips carry their colour there
                if (tex) {
                    item.material.texture = resources_.texture(tex->source);
                    if (isGenerated(tex->source) && item.material.tileMetres.x == 0.0f)
                        item.material.uvScale = tiling(filter->mesh, tex->source, o.transform().lossyScale());
                }
            }
            frame.items.push_back(item);
        }
    });
    if (particles_) particles_(engine, frame.particles);
    return frame;
}

}  // namespace revline::render
