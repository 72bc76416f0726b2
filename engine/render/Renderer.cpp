/*
 * Draws a scene through one camera into a framebuffer with OpenGL. render() works out the view,
 * picks the local lights, culls items into candidate lists, sorts those into instanced batches,
 * then draws shadow map, opaque surfaces, sky, transparent surfaces and particles. Two caches save
 * work between renders: kept views hold a view's batches and instance buffer, and shadow slots
 * hold a depth map of the casters that keep still. The steps hand results on through members
 * (shadow_, drawing_, lights_, instances_), so their order matters, and a GL context must be
 * current.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <string>
#include <string_view>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/RenderTarget.h"
#include "engine/render/ShaderSources.h"

namespace revline::render {

// One instance's vertex data, uploaded as it lies in memory. bindInstances() walks it as
// consecutive vec4 attributes: four for the matrix and seven more make eleven, at locations 4 to
// 14. A new field must therefore be a vec4 or a multiple of one, and addBatches() fills the fields
// by position, so the order has to match there too.
struct Renderer::Instance {
    glm::mat4 model;
    glm::vec4 normal0;
    glm::vec4 normal1;
    glm::vec4 normal2;
    glm::vec4 color;
    glm::vec4 emission;
    glm::vec4 uv;
    glm::vec4 params;
};

namespace {

// Processor time of the calling thread in microseconds: 2 s and 500,000 ns give 2,000,500. Only
// differences between two readings on one thread mean anything.
double threadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Adds this thread's processor time in the scope (a draw call) to the render's driver time:
// waits for the rasterizer's threads are not counted.
class DriverClock {
public:
    explicit DriverClock(RenderStats& stats) : stats_(stats), start_(threadMicros()) {}
    ~DriverClock() { stats_.driverMicros += threadMicros() - start_; }
    // A copy would add the same stretch of time to the stats twice.
    DriverClock(const DriverClock&) = delete;
    DriverClock& operator=(const DriverClock&) = delete;

private:
    RenderStats& stats_;
    double start_;
};

// The shaders' curve: a gamma of 2.
glm::vec3 toLinear(const glm::vec3& c) { return glm::max(c, glm::vec3(0.0f)) * glm::max(c, glm::vec3(0.0f)); }

// Frustum planes (a, b, c, d with the normal pointing inside) from a view-projection matrix.
std::array<glm::vec4, 6> frustumPlanes(const glm::mat4& m) {
    // glm stores columns, so after transposing, t[i] is row i of the matrix. A point is inside
    // when -w <= x <= w in clip space, which makes row 3 plus row 0 the left plane and row 3 minus
    // row 0 the right one; y and z follow the same way.
    const glm::mat4 t = glm::transpose(m);
    std::array<glm::vec4, 6> p{t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    // With a normal of unit length, dot(normal, point) + d is a distance in world units, which
    // sphereVisible() compares with a radius.
    for (glm::vec4& plane : p) plane /= glm::length(glm::vec3(plane));
    return p;
}

// Rejects a sphere only when it lies wholly outside one plane: with radius 2, a signed distance of
// -1.5 is kept and -2.5 is dropped. Near a corner of the frustum a sphere may pass though nothing
// of it shows, which costs a draw but loses no picture.
bool sphereVisible(const std::array<glm::vec4, 6>& planes, const glm::vec3& centre, float radius) {
    for (const glm::vec4& p : planes)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
}

// The surface source with the variant's switches defined after its #version line.
std::string surfaceVariant(std::string_view source, bool shadows, bool lit, const Renderer::Options& o) {
    std::string s(source);
    // GLSL wants #version before anything else but comments and blanks, so the defines go in just
    // after the first newline.
    const std::size_t line = s.find('\n') + 1;
    s.insert(line, std::string(shadows ? "#define SHADOWS\n" : "") + (lit ? "#define LOCAL_LIGHTS\n" : "") +
                       (o.singleShadowTap ? "#define SINGLE_SHADOW_TAP\n" : "") +
                       (o.vertexLighting ? "#define VERTEX_LIGHTING\n" : ""));
    return s;
}

// The sky's source with its colour function and, per vertex, its switch.
std::string skyVariant(std::string_view source, bool perVertex) {
    std::string s(source);
    // Replaces the first SKY_COLOUR marker with the function's text. The marker has to be in the
    // source: without it find() returns npos and replace() throws.
    s.replace(s.find("SKY_COLOUR"), std::string_view("SKY_COLOUR").size(), shader_sources::skyColour);
    if (perVertex) s.insert(s.find('\n') + 1, "#define SKY_PER_VERTEX\n");
    return s;
}

// The four lowest of two sets of light indices (-1: none); lower indices are nearer the camera.
glm::vec4 nearestLights(const glm::vec4& a, const glm::vec4& b) {
    std::array<float, 8> all{a.x, a.y, a.z, a.w, b.x, b.y, b.z, b.w};
    // Empty entries (-1) compare as 1e9 and so sort to the end. Equal indices become neighbours,
    // which lets the loop below drop duplicates by looking at the last one written: (0, 2, -1, -1)
    // and (1, 2, 5, -1) give (0, 1, 2, 5).
    std::sort(all.begin(), all.end(), [](float p, float q) { return (p < 0.0f ? 1e9f : p) < (q < 0.0f ? 1e9f : q); });
    glm::vec4 out(-1.0f);
    int n = 0;
    for (float i : all)
        if (i >= 0.0f && n < 4 && (n == 0 || out[n - 1] != i)) out[n++] = i;
    return out;
}

// Takes the longest of the three axis scales, so the sphere still encloses a mesh stretched
// unevenly: scales 1, 3 and 2 on a radius of 2 give 6.
WorldSphere worldSphere(const GpuMesh& mesh, const glm::mat4& world) {
    const float scale = std::max(
        {glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])), glm::length(glm::vec3(world[2]))});
    return {glm::vec3(world * glm::vec4(mesh.centre(), 1.0f)), mesh.radius() * scale};
}

}  // namespace

Renderer::Renderer() : Renderer(Options{}) {}

// Creates the GL objects and the programs that do not vary with the options. The surface and sky
// variants are compiled on first use by surface() and drawSky(). The pre-pass takes the surface
// vertex source because its depths have to match those the shaded surfaces are later tested with.
Renderer::Renderer(const Options& options)
    : options_(options),
      prepass_("depth pre-pass", shader_sources::surfaceVertex, shader_sources::depthFragment),
      depth_("shadow depth", shader_sources::depthVertex, shader_sources::depthFragment),
      particle_("particle", shader_sources::particleVertex, shader_sources::particleFragment),
      emptyVao_(GlVertexArray::create()),
      particleVao_(GlVertexArray::create()),
      particleBuffer_(GlBuffer::create()),
      oneLevelSampler_(GlSampler::create()) {
    // The vertex array remembers the layout and the buffer, so drawParticles() only has to bind it
    // and refill that same buffer. A particle is read as two vec4s, the second starting 16 bytes
    // in.
    glBindVertexArray(particleVao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_.get());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Particle), reinterpret_cast<void*>(0));
    // Divisor 1 advances the attribute once per instance, so the four corners of a particle's quad
    // read the same particle.
    glVertexAttribDivisor(0, 1);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Particle), reinterpret_cast<void*>(sizeof(glm::vec4)));
    glVertexAttribDivisor(1, 1);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    particle_.use();
    // Sampler units are part of a program's state, so setting this once lasts for the program's
    // life.
    particle_.set("uTexture", 0);
    glUseProgram(0);

    // A bound sampler object replaces the texture's own parameters, wrap modes included, so the
    // wrap is set here along with the filters.
    glSamplerParameteri(oneLevelSampler_.get(), GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glSamplerParameteri(oneLevelSampler_.get(), GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(oneLevelSampler_.get(), GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(oneLevelSampler_.get(), GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Each kept view owns its instance buffer, so its batches can be drawn again after other views
    // have uploaded theirs.
    for (KeptView& k : kept_) k.instances = GlBuffer::create();
    // shadow_ points into this vector. Reserving the most slots shadowSlotFor() may create keeps
    // emplace_back() from moving them and leaving that pointer dangling.
    shadowSlots_.reserve(maxShadowSlots);
    // A shadowMapSize of 0 turns shadows off in viewOf(), but a one-texel map still exists, so
    // shadow_ is never null and the texel size is never divided by zero.
    shadowSlots_.emplace_back(std::max(options.shadowMapSize, 1));
    shadow_ = &shadowSlots_.front();
}

// instances_ stores Instance, whose full definition is above and not in the header, so the code
// that destroys it has to be compiled here.
Renderer::~Renderer() = default;

// Drops just what the changed options touch: the shadow maps on a new size, the surface programs
// when sameSurfaces() says they differ, and the kept views on any change. Equal options return at
// once and keep every cache.
void Renderer::setOptions(const Options& options) {
    if (options == options_) return;
    // Comparing one slot is enough, because shadowSlotFor() gives new slots the size of the first
    // and this loop resizes them together.
    if (std::max(options.shadowMapSize, 1) != shadow_->map.size())
        for (ShadowSlot& slot : shadowSlots_) {
            // The new map is empty, so the slot is no longer valid, and the recorded patches were
            // in texels of the old map.
            slot.map = ShadowMap(std::max(options.shadowMapSize, 1));
            slot.valid = false;
            slot.drawnDynamicAreas.clear();
            slot.spare.reset();
        }
    // A next map that is half or fully built was drawn under the old options; zero makes the build
    // start over.
    for (ShadowSlot& slot : shadowSlots_) slot.builtHalves = 0;
    if (!sameSurfaces(options, options_))
        for (auto& slot : surfaces_) slot.reset();
    options_ = options;
    // Zero can never match, because keptView() reuses a slot only for a scene whose revision is
    // not zero.
    for (KeptView& k : kept_) k.revision = 0;  // drawn under other options
}

// Returns the surface program for a pair of switches, compiling it on first use. Shadows count 1
// and lights 2 in the index, so a lit surface without shadows is slot 2; setSurfaceUniforms()
// counts its variants the same way. The reference holds until setOptions() resets the slot.
ShaderProgram& Renderer::surface(bool shadows, bool lit) {
    std::optional<ShaderProgram>& slot = surfaces_[(shadows ? 1 : 0) + (lit ? 2 : 0)];
    if (!slot) {
        slot.emplace("surface", surfaceVariant(shader_sources::surfaceVertex, shadows, lit, options_),
                     surfaceVariant(shader_sources::surfaceFragment, shadows, lit, options_));
        slot->use();
        // Unit 0 is the surface's picture and unit 1 the shadow map, as drawPasses() binds them.
        slot->set("uTexture", 0);
        slot->set("uShadowMap", 1);
    }
    return *slot;
}

// A matrix supplied by the camera wins over the projection's fields and is used as it is, without
// the clamps below.
glm::mat4 Renderer::projectionMatrix(const CameraView& camera, float aspect) {
    if (camera.projectionMatrix) return *camera.projectionMatrix;
    const Projection& p = camera.projection;
    // A near plane of 0 would make the perspective matrix divide by zero, and equal planes would
    // do so in both kinds. With both given as 0, the planes become 0.001 and 0.002.
    const float nearPlane = std::max(p.nearPlane, 1e-3f);
    const float farPlane = std::max(p.farPlane, nearPlane + 1e-3f);
    if (p.orthographic) {
        // The size is half the height of the picture: 10 at an aspect of 2 spans -10 to 10 upwards
        // and -20 to 20 across.
        const float h = p.orthographicSize;
        return glm::ortho(-h * aspect, h * aspect, -h, h, nearPlane, farPlane);
    }
    return glm::perspective(glm::radians(std::clamp(p.fieldOfView, 1.0f, 179.0f)), aspect, nearPlane, farPlane);
}

// Turns a viewport given as fractions (x, y, width, height) into pixels. The edges are rounded,
// not the width, so neighbours meet without a gap or overlap: on a target 101 wide, two halves
// become 0 to 51 and 51 to 101. An empty result has zero size, and viewOf() then returns no view.
glm::ivec4 Renderer::viewportPixels(const CameraView& camera, int targetWidth, int targetHeight) {
    const glm::vec4 v = glm::clamp(camera.viewport, glm::vec4(0.0f), glm::vec4(1.0f));
    const auto w = static_cast<float>(targetWidth);
    const auto h = static_cast<float>(targetHeight);
    const int x0 = static_cast<int>(std::round(v.x * w));
    const int y0 = static_cast<int>(std::round(v.y * h));
    const int x1 = static_cast<int>(std::round(std::min(v.x + v.z, 1.0f) * w));
    const int y1 = static_cast<int>(std::round(std::min(v.y + v.w, 1.0f) * h));
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// A RenderFrame serves as both the scene and the look, so it is passed as both.
void Renderer::render(const RenderFrame& frame, const TargetRef& target) { render(frame, frame, target); }

// Draws one view, either by redrawing a kept view's batches or by gathering the scene afresh.
void Renderer::render(const SceneData& scene, const ViewData& look, const TargetRef& target) {
    // Cleared ahead of the early return, so a view with no pixels reports zeros and not the last
    // render's numbers.
    stats_ = {};
    // Serves as the clock for ages: the lastUsed of kept views and shadow slots, and the seen of
    // moving objects.
    ++renderCount_;
    const std::optional<View> view = viewOf(scene, look, target);
    if (!view) return;
    // Needed on the reuse path as well: kept batches store indices into the light arrays, which
    // another view may have refilled since. The same scene and view give the same order, so the
    // old indices still fit.
    chooseLights(scene, *view);
    bool reusable = false;
    KeptView& kept = keptView(scene, look, *view, target, reusable);
    drawing_ = &kept;
    if (reusable) {
        // Nothing moved: the shadow map holds just what it would draw, so it is left alone.
        stats_ = kept.stats;
        stats_.staticShadowsRedrawn = false;
        stats_.keptView = true;
        drawPasses(scene, look, *view, target, true, false);
        return;
    }
    gather(scene, *view);
    const bool staticShadowsKept = buildBatches(look, *view);
    // A view with casters that have not settled is not reused. Only gather() advances their count
    // in keepsStill(), so it has to go on running until they join the static map.
    kept.movingCasters = !dynamicShadowBatches_.empty();
    // Copied before drawPasses() adds draw calls, triangles and driver time, so a reused view
    // starts from the counts of gathering alone and adds its own drawing.
    kept.stats = stats_;
    drawPasses(scene, look, *view, target, staticShadowsKept, view->shadows);
}

// Tells whether rendering this view would redraw still shadows, judged by the light's matrix and
// the mesh revision. Changes among the still casters themselves show up later, in buildBatches().
// Not a pure question: viewOf() may switch shadow_ to another slot and swap in a finished map.
bool Renderer::staticShadowsDue(const SceneData& scene, const ViewData& look, const TargetRef& target) {
    const std::optional<View> view = viewOf(scene, look, target);
    return view && view->shadows &&
           (view->building || !shadow_->valid || shadow_->cachedLightViewProjection != view->lightViewProjection ||
            shadow_->cachedMeshRevision != meshes_.revision());
}

// Finds the slot for this framebuffer, viewport and coarseness, or else takes the one unused for
// longest. It then records the new view in the slot whether or not the old batches can be reused,
// so when `reusable` comes back false the caller must refill the batches and stats.
Renderer::KeptView& Renderer::keptView(const SceneData& scene, const ViewData& look, const View& view,
                                       const TargetRef& target, bool& reusable) {
    KeptView* slot = &kept_.front();
    for (KeptView& k : kept_) {
        if (k.framebuffer == target.framebuffer && k.viewport == view.viewport && k.coarse == look.camera.coarse) {
            slot = &k;
            break;
        }
        if (k.lastUsed < slot->lastUsed) slot = &k;
    }
    KeptView& k = *slot;
    // Must be worked out before the slot is overwritten below. Revision 0 means no reuse. With
    // shadows, the map itself must also be right as it stands: no next map under construction, no
    // moving casters now or left in it from last time, and drawn from this same light.
    reusable = scene.revision != 0 && k.revision == scene.revision && k.framebuffer == target.framebuffer &&
               k.viewport == view.viewport && k.coarse == look.camera.coarse && k.meshRevision == meshes_.revision() &&
               k.viewProjection == view.viewProjection && k.shadows == view.shadows &&
               (!view.shadows || (!view.building && k.lightViewProjection == view.lightViewProjection &&
                                  !k.movingCasters && shadow_->drawnDynamicAreas.empty() && shadow_->valid &&
                                  shadow_->cachedLightViewProjection == view.lightViewProjection));
    k.revision = scene.revision;
    k.meshRevision = meshes_.revision();
    k.framebuffer = target.framebuffer;
    k.viewport = view.viewport;
    k.coarse = look.camera.coarse;
    k.viewProjection = view.viewProjection;
    k.lightViewProjection = view.lightViewProjection;
    k.shadows = view.shadows;
    k.lastUsed = renderCount_;
    return k;
}

// Works out everything about the view that does not depend on the items, or nothing when the
// viewport is empty. With shadows on it also points shadow_ at this view's slot, which the later
// steps rely on.
std::optional<Renderer::View> Renderer::viewOf(const SceneData& scene, const ViewData& look, const TargetRef& target) {
    View v;
    v.viewport = viewportPixels(look.camera, target.width, target.height);
    if (v.viewport.z <= 0 || v.viewport.w <= 0) return std::nullopt;
    const float aspect = static_cast<float>(v.viewport.z) / static_cast<float>(v.viewport.w);
    v.projection = projectionMatrix(look.camera, aspect);
    v.viewProjection = v.projection * look.camera.view;
    // The inverse of the view matrix places the camera in the world: its last column is the
    // position, and the camera looks along its negative z axis.
    const glm::mat4 cameraWorld = glm::inverse(look.camera.view);
    v.cameraPosition = glm::vec3(cameraWorld[3]);
    v.cameraForward = -glm::normalize(glm::vec3(cameraWorld[2]));
    // A view that mirrors the world turns every front face clockwise on screen.
    v.mirrored = glm::determinant(glm::mat3(look.camera.view)) < 0.0f;
    v.shadows = scene.sun.enabled && scene.sun.shadows && look.sunShadows && scene.sun.intensity > 0.0f &&
                options_.shadowMapSize > 0;
    if (v.shadows) {
        // The slot comes first, then a finished map is swapped in, and only then is the fit
        // compared with the cached one. Otherwise a map that was just completed would look out of
        // date.
        shadow_ = &shadowSlotFor(target.framebuffer, v.viewport);
        swapInBuiltShadows();
        const glm::mat4 fit = shadow_->map.fit(v.cameraPosition, v.cameraForward, scene.sun.direction,
                                               std::max(scene.sun.shadowDistance, 1.0f));
        v.lightViewProjection = fit;
        const ShadowSlot& slot = *shadow_;
        // Spreads a redraw over renders. When the fit moves from A to B, this render still uses
        // the map of A and draws half of B beside it, the next draws the other half, and the one
        // after swaps B in. A build already begun keeps its own buildFit, since both halves need
        // one matrix even if the fit has moved on. A changed mesh revision rules this out, and the
        // map is redrawn at once.
        if (options_.spreadShadowRedraws && slot.valid && slot.cachedMeshRevision == meshes_.revision() &&
            (slot.builtHalves == 1 || fit != slot.cachedLightViewProjection)) {
            v.lightViewProjection = slot.cachedLightViewProjection;
            v.building = true;
            v.buildFit = slot.builtHalves == 1 ? slot.buildFit : fit;
            v.buildPlanes = frustumPlanes(v.buildFit);
        }
    }
    v.viewPlanes = frustumPlanes(v.viewProjection);
    v.lightPlanes = frustumPlanes(v.lightViewProjection);
    // Pixels across per metre at unit distance (perspective) or anywhere (orthographic): an
    // object drawn smaller than `minPixels` is left out, with its shadow, as too small to see.
    const Projection& pr = look.camera.projection;
    // These sizes come from the projection's fields, which an explicit projectionMatrix bypasses;
    // such a view gets a minPixels of 0 and leaves nothing out for being small.
    v.orthographic = pr.orthographic;
    // For a viewport 1080 pixels high, a 90 degree field of view gives 1080 / (2 * tan 45) = 540
    // pixels per metre at one metre, and an orthographic size of 10 gives 54 at any distance.
    v.pixelsPerMetre = pr.orthographic
                           ? static_cast<float>(v.viewport.w) / (2.0f * std::max(pr.orthographicSize, 1e-3f))
                           : static_cast<float>(v.viewport.w) /
                                 (2.0f * std::tan(glm::radians(std::clamp(pr.fieldOfView, 1.0f, 179.0f)) * 0.5f));
    // A small picture (the minimap) leaves out more: street furniture is clutter there.
    v.minPixels = look.camera.projectionMatrix ? 0.0f : options_.minPixels * (look.camera.coarse ? 3.0f : 1.0f);
    return v;
}

// Estimates a sphere's width on screen, measured from its nearest point. At 540 pixels per metre,
// a radius of 1 m with its centre 11 m away gives 2 * 540 / 10 = 108 pixels. The floor of 0.5 m
// covers a camera close to or inside the sphere.
float Renderer::View::pixelsAcross(const WorldSphere& s) const {
    const float distance = orthographic ? 1.0f : std::max(glm::distance(s.centre, cameraPosition) - s.radius, 0.5f);
    return 2.0f * s.radius * pixelsPerMetre / distance;
}

// Fills lights_ and the three arrays that batches index. A light's place in this list is its index
// everywhere else, and nearestLights() counts on lower ones being nearer.
void Renderer::chooseLights(const SceneData& scene, const View& view) {
    // The local lights that can touch what is on screen, nearest first.
    lights_.clear();
    // A range above zero is also a need of lightsFor(), which divides by it.
    for (const LocalLight& l : scene.lights)
        if (l.intensity > 0.0f && l.range > 0.0f && sphereVisible(view.viewPlanes, l.position, l.range))
            lights_.push_back(&l);
    const glm::vec3 eye = view.cameraPosition;
    // Sorts by the distance to the edge of a light's reach, not to the lamp: one 30 m away with a
    // range of 20 (10 left) comes before one 15 m away with a range of 2 (13 left).
    std::sort(lights_.begin(), lights_.end(), [&eye](const LocalLight* a, const LocalLight* b) {
        return glm::distance(a->position, eye) - a->range < glm::distance(b->position, eye) - b->range;
    });
    // Keeps the nearest up to the option's limit, itself held between 0 and
    // RenderFrame::maxLocalLights.
    lights_.resize(
        std::min(lights_.size(), static_cast<std::size_t>(std::clamp(options_.maxLocalLights, 0,
                                                                     static_cast<int>(RenderFrame::maxLocalLights)))));
    for (std::size_t i = 0; i < lights_.size(); ++i) {
        const LocalLight& l = *lights_[i];
        lightPositions_[i] = glm::vec4(l.position, l.range);
        // Half the cone, as its edge is measured from the axis: a spot of 60 degrees has its outer
        // edge at 30 and its inner one at 24. The w components carry the range, the inner cosine
        // and the outer cosine.
        const float half = glm::radians(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f);
        // No cosine reaches -2, so that value marks a light that is not a spot.
        lightColors_[i] = glm::vec4(toLinear(l.color) * l.intensity, l.spot ? std::cos(half * 0.8f) : -2.0f);
        lightSpots_[i] = glm::vec4(glm::normalize(l.direction), std::cos(half));
    }
}

// Returns up to four light indices packed to the front, the rest being -1, so a negative x means
// that no light reaches the sphere. gather() and setBatchLights() rely on the packing.
glm::vec4 Renderer::lightsFor(const WorldSphere& sphere) const {
    // Each surface lights itself with the (at most four) strongest of those that reach it.
    std::array<std::pair<float, int>, 4> best;
    // Starting at strength 0 means that a light must add something to take a place.
    best.fill({0.0f, -1});
    for (std::size_t i = 0; i < lights_.size(); ++i) {
        const LocalLight& l = *lights_[i];
        const float d = glm::distance(l.position, sphere.centre);
        if (d >= l.range + sphere.radius) continue;
        // How far into the light's range the sphere's nearest point lies. With a range of 10, a
        // distance of 7 and a radius of 2 it is 0.5, so k is 0.75 and the intensity counts by 0.75
        // squared, about 0.56.
        const float nearest = std::max(d - sphere.radius, 0.0f) / l.range;
        const float k = 1.0f - nearest * nearest;
        // Weighs the colour channels by how bright they look, so a green lamp outranks a blue one
        // of equal intensity.
        const float strength = l.intensity * glm::dot(l.color, glm::vec3(0.3f, 0.59f, 0.11f)) * k * k;
        // Replacing the weakest of the four keeps the strongest ones without sorting the whole
        // list.
        auto weakest = std::min_element(best.begin(), best.end());
        if (strength > weakest->first) *weakest = {strength, static_cast<int>(i)};
    }
    glm::vec4 out(-1.0f);
    int n = 0;
    for (const auto& [strength, index] : best)
        if (index >= 0) out[n++] = static_cast<float>(index);
    return out;
}

// Sorts the scene's items into lists: opaque and transparent ones to show, moving and still shadow
// casters, and casters for the map being built. The lists overlap: an item can be shown, cast a
// shadow and go into the next map.
void Renderer::gather(const SceneData& scene, const View& view) {
    opaque_.clear();
    transparent_.clear();
    casters_.clear();
    stillCasters_.clear();
    staticCasters_.clear();
    buildCasters_.clear();
    buildStatic_.clear();
    std::uintptr_t previousKey = 0;
    for (const DrawItem& item : scene.items) {
        // An object's material parts come one after another; its shadow is drawn once, whole.
        const bool firstPart = item.key == 0 || item.key != previousKey;
        previousKey = item.key;
        // An unknown or empty mesh is passed over without counting as culled.
        const GpuMesh* mesh = meshes_.get(item.mesh);
        if (!mesh || mesh->indexCount() == 0) continue;
        const WorldSphere s = worldSphere(*mesh, item.world);
        if (view.minPixels > 0.0f && view.pixelsAcross(s) < view.minPixels) {
            ++stats_.itemsCulled;
            continue;
        }
        // A negative determinant means the item's matrix mirrors it, which reverses the winding of
        // its triangles; drawBatches() turns the front face round for it.
        const Candidate c{&item, textures_.glName(item.material.texture),
                          glm::determinant(glm::mat3(item.world)) < 0.0f,
                          glm::dot(s.centre - view.cameraPosition, view.cameraForward), s};
        // Casters are tested against the light's box before the camera's frustum, so an object out
        // of sight still throws its shadow into the picture. A material with an alpha of 0.5 or
        // less casts none.
        if (view.shadows && firstPart && item.castShadows && item.material.baseColor.a > 0.5f) {
            // keepsStill() counts renders as it answers, so it is called once per caster and its
            // result is used for both maps. Without a key there is nothing to follow, and the item
            // counts as moving.
            const bool still = item.key != 0 && keepsStill(item.key, item.world);
            if (sphereVisible(view.lightPlanes, s.centre, s.radius)) {
                (still ? stillCasters_ : casters_).push_back(c);
                // The record of what the static map will hold, compared by staticShadowsCurrent()
                // with what it does hold.
                if (still) staticCasters_.push_back({item.key, item.mesh, item.part, item.world});
            }
            // The next map covers a different box than the current one, so a caster may belong to
            // either, both or neither. Moving casters are left out, as they are drawn afresh on
            // top.
            if (still && view.building && sphereVisible(view.buildPlanes, s.centre, s.radius)) {
                buildCasters_.push_back(c);
                buildStatic_.push_back({item.key, item.mesh, item.part, item.world});
            }
        }
        if (!sphereVisible(view.viewPlanes, s.centre, s.radius)) {
            ++stats_.itemsCulled;
            continue;
        }
        Candidate& shown = (item.material.baseColor.a < 0.999f ? transparent_ : opaque_).emplace_back(c);
        // Capped at the viewport's longer side, so a huge object close by does not count far more
        // pixels than the picture has. The area below uses about a quarter of pi: 100 pixels
        // across give 7,850.
        const float across =
            std::min(view.pixelsAcross(s), static_cast<float>(std::max(view.viewport.z, view.viewport.w)));
        shown.pixels = 0.785f * across * across;  // the disc it covers
        // Unlit materials skip the search, and without a light index they fall into the cheaper
        // variant.
        if (!item.material.unlit) shown.lights = lightsFor(s);
        shown.lit = shown.lights.x >= 0.0f;
        // Beyond the map's box every lookup finds full sun: the program without them draws the same.
        shown.shadowed = view.shadows && sphereVisible(view.lightPlanes, s.centre, s.radius);
    }
}

// Appends an instance per candidate to instances_ and groups neighbours that share their state
// into one draw. The list must come sorted by that state: meshes A, A, B, B, B make two batches,
// while A, B, A makes three. Transparent surfaces pass mergeable as false. `whole` draws a mesh
// with all its parts in one go, for shadows.
void Renderer::addBatches(std::span<const Candidate> list, std::vector<Batch>& batches, bool mergeable, bool whole,
                          bool coarse) {
    // Shadows and small pictures draw the meshes' coarse stand-ins where there are some.
    batches.clear();
    for (const Candidate& c : list) {
        const std::uint32_t part = whole ? wholeMesh : c.item->part;
        const MeshId mesh = whole || coarse ? meshes_.coarse(c.item->mesh) : c.item->mesh;
        const Material& m = c.item->material;
        // The inverse transpose keeps normals at right angles to their surface when the world
        // matrix scales unevenly; the plain matrix would tilt them.
        const glm::mat3 n = glm::inverseTranspose(glm::mat3(c.item->world));
        // The order follows Instance's fields. The instance is pushed before the merge test, so an
        // existing batch merely raises its count and a new one starts at the last element.
        instances_.push_back({c.item->world, glm::vec4(n[0], 0.0f), glm::vec4(n[1], 0.0f), glm::vec4(n[2], 0.0f),
                              glm::vec4(toLinear(glm::vec3(m.baseColor)), m.baseColor.a),
                              glm::vec4(toLinear(m.emission) * m.emissionStrength, 0.0f),
                              glm::vec4(m.uvScale, m.uvOffset),
                              glm::vec4(m.specular, m.unlit ? 1.0f : 0.0f, m.tileMetres)});
        if (mergeable && !batches.empty() && batches.back().mesh == mesh && batches.back().part == part &&
            batches.back().texture == c.texture && batches.back().mirrored == c.mirrored &&
            batches.back().lit == c.lit && batches.back().shadowed == c.shadowed) {
            // One draw for all: the batch takes the lights nearest the camera of those that
            // reach any of its instances (far off, a lamp's pool is too small to miss).
            Batch& b = batches.back();
            ++b.count;
            b.pixels += c.pixels;
            // The nearest depth of the whole run, by which buildBatches() may order the batches.
            b.nearest = std::min(b.nearest, c.depth);
            if (c.lit) b.lights = nearestLights(b.lights, c.lights);  // an unlit batch (shadows too) has none
            continue;
        }
        batches.push_back({mesh, part, c.texture, c.mirrored, c.lit, c.shadowed, c.lights, instances_.size() - 1, 1,
                           c.pixels, c.depth});
    }
}

// Sorts the gathered lists, turns them into batches and uploads their instances. Returns whether
// the shadow map's still casters can stay as they are, which decides the path drawShadows() takes.
bool Renderer::buildBatches(const ViewData& look, const View& view) {
    // Orders by the same properties that addBatches() merges on, so equal ones end up side by
    // side. A property added to one must be added to the other.
    const auto byState = [](const Candidate& a, const Candidate& b) {
        if (a.item->mesh.value != b.item->mesh.value) return a.item->mesh.value < b.item->mesh.value;
        if (a.item->part != b.item->part) return a.item->part < b.item->part;
        if (a.texture != b.texture) return a.texture < b.texture;
        if (a.mirrored != b.mirrored) return a.mirrored < b.mirrored;
        if (a.lit != b.lit) return a.lit < b.lit;  // what no light reaches skips the lighting loop
        if (a.shadowed != b.shadowed) return a.shadowed < b.shadowed;
        return a.depth < b.depth;  // near first, so hidden fragments fail the depth test early
    };
    std::sort(opaque_.begin(), opaque_.end(), byState);
    std::sort(casters_.begin(), casters_.end(), byState);
    std::sort(stillCasters_.begin(), stillCasters_.end(), byState);
    // Far first: blending needs what lies behind to be in the picture already, and this order has
    // to survive batching.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Candidate& a, const Candidate& b) { return a.depth > b.depth; });

    // Shadow and surface batches share this one array and buffer and refer to it by index, so it
    // is cleared once here and uploaded after the last list has been added.
    instances_.clear();
    const bool coarse = look.camera.coarse;
    // A kept map of the still casters needs only the patches the movers left; a stale one, all of them.
    const bool staticShadowsKept = view.shadows && staticShadowsCurrent(view.lightViewProjection);
    // With the map kept, the still casters need no full draw; restoreShadowBatches_ below mends
    // the patches instead.
    if (staticShadowsKept) staticShadowBatches_.clear();
    else addBatches(stillCasters_, staticShadowBatches_, true, true, coarse);
    addBatches(casters_, dynamicShadowBatches_, true, true, coarse);
    if (view.building) {
        std::sort(buildCasters_.begin(), buildCasters_.end(), byState);
        addBatches(buildCasters_, buildBatches_, true, true, coarse);
    }
    // The patches this render's moving casters will cover. drawShadows() stores them with the map,
    // and the next render clears and restores them.
    dynamicAreas_.clear();
    for (const Candidate& c : casters_)
        addArea(dynamicAreas_, texelArea(view.lightViewProjection, c.sphere.centre, c.sphere.radius));
    // Where last frame's moving casters were, only the still ones that reach into it are put back.
    const std::size_t restored = staticShadowsKept ? shadow_->drawnDynamicAreas.size() : 0;
    restoreShadowBatches_.resize(restored);
    // Found once per still caster, as the loop below tests them against each patch.
    std::vector<TexelArea> stillAreas;
    if (restored > 0)
        for (const Candidate& c : stillCasters_)
            stillAreas.push_back(texelArea(view.lightViewProjection, c.sphere.centre, c.sphere.radius));
    std::vector<Candidate> restore;
    // One list per patch, under the same index, as drawShadows() reads them. A still caster
    // reaching into two patches goes into both lists, since each patch is cleared and filled
    // separately.
    for (std::size_t i = 0; i < restored; ++i) {
        restore.clear();
        for (std::size_t k = 0; k < stillCasters_.size(); ++k)
            if (stillAreas[k].overlaps(shadow_->drawnDynamicAreas[i])) restore.push_back(stillCasters_[k]);
        addBatches(restore, restoreShadowBatches_[i], true, true, coarse);
    }
    addBatches(opaque_, drawing_->opaque, true, false, coarse);
    // The pre-pass pays for big plain surfaces, which hide much behind few triangles. Dense or
    // small meshes (a car, trees, benches) would cost the pre-pass more to set up than it saves;
    // they shade first, writing their depth, so what they cover is still shaded once.
    constexpr float prepassPixelsPerTriangle = 64.0f;
    for (Batch& b : drawing_->opaque) {
        const GpuMesh* mesh = meshes_.get(b.mesh);
        if (!mesh) continue;
        // A road of 2 triangles covering 200,000 pixels is far above its limit of 128 and goes
        // through the pre-pass; a car of 20,000 triangles would need 1,280,000 pixels.
        const float triangles = static_cast<float>(mesh->part(b.part).count / 3 * b.count);
        b.depthFirst = options_.depthPrepass && b.pixels >= prepassPixelsPerTriangle * triangles;
    }
    // The simpler shading draws the nearest batch first (each is near first within), so what lies
    // behind is mostly hidden by something already drawn and skips its shading. High keeps its
    // order: surfaces at one depth (a marking on a road) would swap which one shows.
    const bool nearFirst = options_.vertexLighting;
    // Puts the pre-pass batches last, in one block, which drawOpaque() depends on to split the
    // list in two. The sort is stable, so where nearness is not compared the order by state
    // remains.
    std::stable_sort(drawing_->opaque.begin(), drawing_->opaque.end(), [nearFirst](const Batch& a, const Batch& b) {
        return a.depthFirst != b.depthFirst ? !a.depthFirst : nearFirst && a.nearest < b.nearest;
    });
    addBatches(transparent_, drawing_->transparent, false, false, coarse);
    // Uploads to the kept view's own buffer, which must hold the shadow batches as well, since
    // bindInstances() reads every batch from there.
    glBindBuffer(GL_ARRAY_BUFFER, drawing_->instances.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(),
                 GL_STREAM_DRAW);
    stats_.shadowCasters = static_cast<int>(casters_.size() + stillCasters_.size());
    stats_.dynamicShadowCasters = static_cast<int>(casters_.size());
    stats_.itemsDrawn = static_cast<int>(opaque_.size() + transparent_.size());
    return staticShadowsKept;
}

// Uniforms stay with their program, and drawBatches() sets none but the lights. Every variant it
// can pick must therefore get this frame's values here first, or it would draw with those of an
// earlier frame or view.
void Renderer::setSurfaceUniforms(const SceneData& scene, const ViewData& look, const View& view) {
    // Set the frame's values on the variants this frame can use.
    const glm::vec3 towardsSun = -glm::normalize(scene.sun.direction);
    // Without a colour of its own the fog takes the sky's horizon, so distant surfaces fade into
    // what is behind them.
    const glm::vec3 fogColor = look.fog.color.value_or(look.sky.horizon);
    std::array<bool, 4> used{};  // by shadows + 2 * local lights, as the programs are
    // Marks the variants by the same test and index that drawBatches() uses through surface(), so
    // programs nobody needs are not compiled.
    for (const auto* list : {&drawing_->opaque, &drawing_->transparent})
        for (const Batch& b : *list) used[(view.shadows && b.shadowed ? 1 : 0) + (b.lit ? 2 : 0)] = true;
    for (std::size_t variant = 0; variant < used.size(); ++variant) {
        if (!used[variant]) continue;
        ShaderProgram& p = surface(variant % 2 == 1, variant >= 2);
        p.use();
        p.set("uViewProjection", view.viewProjection);
        p.set("uLightViewProjection", view.lightViewProjection);
        p.set("uShadowTexel", 1.0f / static_cast<float>(shadow_->map.size()));
        // The offset grows with the ground a texel covers: a shadow distance of 100 m on a map of
        // 2048 gives 100 * 1.2 / 2048, about 0.06 m.
        p.set("uNormalOffset",
              view.shadows ? scene.sun.shadowDistance * 1.2f / static_cast<float>(shadow_->map.size()) : 0.0f);
        p.set("uCameraPosition", view.cameraPosition);
        p.set("uSunDirection", towardsSun);
        p.set("uSunColor", scene.sun.enabled ? toLinear(scene.sun.color) * scene.sun.intensity : glm::vec3(0.0f));
        p.set("uAmbientSky", toLinear(scene.ambient.sky) * scene.ambient.intensity);
        p.set("uAmbientGround", toLinear(scene.ambient.ground) * scene.ambient.intensity);
        p.set("uFog", look.fog.enabled ? 1 : 0);
        p.set("uFogColor", toLinear(fogColor));
        p.set("uFogRange", glm::vec2(look.fog.start, look.fog.end));
    }
}

// Draws the prepared batches in a fixed order and puts the GL state back at the end. Neither flag
// rebuilds anything: they say whether the shadow map is touched, and whether its still part stays.
void Renderer::drawPasses(const SceneData& scene, const ViewData& look, const View& view, const TargetRef& target,
                          bool staticShadowsKept, bool drawShadowMap) {
    // Set outright, as the caller may have left other values. Clears obey the masks and the
    // scissor, and GL_LEQUAL lets a surface pass against the equal depth that its own pre-pass
    // wrote.
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The shadow maps come before the target is bound, because drawing them changes the
    // framebuffer and the viewport.
    if (drawShadowMap) drawShadows(view.lightViewProjection, staticShadowsKept);
    if (drawShadowMap && view.building) buildNextShadows(view);

    const glm::ivec4& vp = view.viewport;
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(vp.x, vp.y, vp.z, vp.w);
    // glClear ignores the viewport, so without the scissor, clearing one camera's part would wipe
    // the others on the same target.
    glScissor(vp.x, vp.y, vp.z, vp.w);
    glEnable(GL_SCISSOR_TEST);
    const ClearMode clear = look.camera.clear;
    if (clear == ClearMode::Color) {
        const glm::vec4& c = look.camera.clearColor;
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (clear == ClearMode::Sky || clear == ClearMode::DepthOnly) {
        // The colour is left alone: the sky will cover what the surfaces do not, and a depth-only
        // camera draws over the picture already there. Other modes keep the depth too.
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    setSurfaceUniforms(scene, look, view);
    // Ends with unit 0 active, since drawBatches() and drawParticles() bind their textures without
    // choosing a unit.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadow_->map.depthTexture());
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // One mip level a lookup: half the texel reads of blending two.
    if (options_.oneMipLevel) glBindSampler(0, oneLevelSampler_.get());
    drawOpaque(view);
    // The sky after the opaque surfaces, at the far plane: it shades only what they left uncovered.
    if (clear == ClearMode::Sky) drawSky(scene, look, view.viewProjection);
    // Transparent surfaces blend over the sky and the opaque ones. They are tested against depth
    // but do not write it, so one cannot hide another that is drawn later.
    glEnable(GL_BLEND);
    // Alpha gets factors of its own, so that blending keeps coverage: half-transparent glass over
    // an opaque pixel gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawBatches(drawing_->transparent, Pass::Shade, view.mirrored, view.shadows);
    // A sampler left on unit 0 would go on overriding the filters and wrap modes of the particles'
    // textures.
    glBindSampler(0, 0);
    glDisable(GL_CULL_FACE);

    drawParticles(scene, look, view.projection);

    // Returns to plain state. An open depth mask matters most, as a later glClear would otherwise
    // leave the depth untouched.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
    glUseProgram(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Draws in three steps: depth alone for the pre-pass batches, shading with depth for the others,
// then shading for the pre-pass batches. The middle group is thus already hidden where a big
// surface covers it, and the last group is hidden by both.
void Renderer::drawOpaque(const View& view) {
    // The batches that shade first, writing depth, then those whose depth the pre-pass lays down.
    const auto prepassed =
        std::find_if(drawing_->opaque.begin(), drawing_->opaque.end(), [](const Batch& b) { return b.depthFirst; });
    // Valid because buildBatches() sorted the list with the pre-pass batches in one block at its
    // end; either part may be empty.
    const std::span<const Batch> writingDepth(drawing_->opaque.data(),
                                              static_cast<std::size_t>(prepassed - drawing_->opaque.begin()));
    const std::span<const Batch> depthFirst(drawing_->opaque.data() + writingDepth.size(),
                                            drawing_->opaque.size() - writingDepth.size());
    if (!depthFirst.empty()) {
        prepass_.use();
        prepass_.set("uViewProjection", view.viewProjection);
        // Only depth is wanted here; the colour mask has to be open again before the shading
        // draws.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        drawBatches(depthFirst, Pass::Prepass, view.mirrored, view.shadows);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    drawBatches(writingDepth, Pass::Shade, view.mirrored, view.shadows);
    glDepthMask(GL_FALSE);  // the pre-pass's depth is final; its surfaces only test against it
    // A software rasterizer starts on what is queued so far while the rest is set up.
    if (!writingDepth.empty() && !depthFirst.empty()) {
        const DriverClock clock(stats_);
        glFlush();
    }
    drawBatches(depthFirst, Pass::Shade, view.mirrored, view.shadows);
    glDepthMask(GL_TRUE);
}

// Draws a tiny scene offscreen so that programs are compiled and first used here and not during
// play. The items cover solid, blended and distant surfaces, with a lamp and a particle, once with
// shadows and once without.
void Renderer::warmUp() {
    RenderTarget target(16, 16);
    RenderFrame frame;
    frame.camera.view = glm::lookAt(glm::vec3(0.0f, 2.0f, -6.0f), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    DrawItem solid;
    solid.mesh = meshes_.find("box");
    DrawItem clear = solid;
    clear.world = glm::translate(glm::mat4(1.0f), {1.0f, 0.0f, 0.0f});
    clear.material.baseColor.a = 0.5f;
    DrawItem far = solid;  // out of the lamp's reach: the unlit variant
    far.world = glm::translate(glm::mat4(1.0f), {-30.0f, 0.0f, 30.0f});
    frame.items = {solid, clear, far};
    LocalLight lamp;
    lamp.position = {0.0f, 2.0f, 0.0f};
    frame.lights.push_back(lamp);
    ParticleBatch smoke;
    smoke.particles.push_back({});
    frame.particles.push_back(smoke);
    for (const bool shadows : {true, false}) {
        frame.sun.shadows = shadows;
        render(frame, target.sceneTarget());
    }
    for (ShadowSlot& slot : shadowSlots_) {
        slot.valid = false;  // what it drew is not the world's
        slot.builtHalves = 0;
    }
    // Waits for the queued work, so its cost falls here and not on the first real frame.
    glFinish();
}

// Tells whether a caster has kept still long enough for the static map. A new one counts as still
// at once; one that moves starts from 0 and needs 16 further calls with exactly the same matrix.
// Calls come once a render, not once a frame, so two gathered views count twice as fast.
bool Renderer::keepsStill(std::uintptr_t key, const glm::mat4& world) {
    // Settle-in frames before a caster that stopped counts as still: a car braking to a halt
    // should not redraw the whole static map on every frame it creeps.
    constexpr int settleRenders = 16;
    const auto [it, added] = motion_.try_emplace(key);
    Motion& m = it->second;
    if (added) {
        // Most of what appears keeps still, so it joins the cache at once; a mover leaves it on
        // its next frame at the cost of one redraw.
        m.world = world;
        m.stillRenders = settleRenders;
    } else if (m.world != world) {
        m.world = world;
        m.stillRenders = 0;
    } else if (m.stillRenders < settleRenders) {
        ++m.stillRenders;
    }
    // Stamped before the sweep below, so the current entry is not forgotten while `m` still refers
    // to it.
    m.seen = renderCount_;
    // Forget objects gone for a while, so the table does not grow over many scene loads.
    if (renderCount_ % 256 == 0)
        std::erase_if(motion_, [this](const auto& entry) { return entry.second.seen + 256 < renderCount_; });
    return m.stillRenders >= settleRenders;
}

// The square of map texels that a sphere can shade. On a map of 1024 with 0.02 clip units per
// metre, a radius of 5 at the centre spans 0.45 to 0.55, or 460.8 to 563.2, and becomes 458 to 566
// with rounding and margin.
Renderer::TexelArea Renderer::texelArea(const glm::mat4& lightViewProjection, const glm::vec3& centre,
                                        float radius) const {
    const glm::vec4 clip = lightViewProjection * glm::vec4(centre, 1.0f);
    // An orthographic light: clip units per metre along each map axis.
    const glm::vec2 scale(
        glm::length(glm::vec3(lightViewProjection[0][0], lightViewProjection[1][0], lightViewProjection[2][0])),
        glm::length(glm::vec3(lightViewProjection[0][1], lightViewProjection[1][1], lightViewProjection[2][1])));
    const auto size = static_cast<float>(shadow_->map.size());
    const glm::vec2 lo = (glm::vec2(clip) - scale * radius) * 0.5f + 0.5f;
    const glm::vec2 hi = (glm::vec2(clip) + scale * radius) * 0.5f + 0.5f;
    // Two texels of margin for the edge of the rasterized footprint.
    TexelArea a{glm::ivec2(glm::floor(lo * size)) - 2, glm::ivec2(glm::ceil(hi * size)) + 2};
    // Clamped to the map, so a sphere wholly off one side ends up with no width or height, and
    // addArea() is there to drop it.
    a.min = glm::clamp(a.min, glm::ivec2(0), glm::ivec2(shadow_->map.size()));
    a.max = glm::clamp(a.max, glm::ivec2(0), glm::ivec2(shadow_->map.size()));
    return a;
}

// Adds a patch and merges pairs until merging no longer pays. Patches may still overlap
// afterwards; restoring works for those too, as each is cleared and refilled with all that reaches
// into it.
void Renderer::addArea(std::vector<TexelArea>& areas, TexelArea area) {
    if (area.empty()) return;
    areas.push_back(area);
    // Two patches become one where the texels that adds cost less than a patch's own clear and
    // restore draws; past a handful of patches, the two whose box grows least join anyway.
    constexpr long cheapGrowth = 32 * 1024;
    constexpr std::size_t most = 8;
    const auto size = [](const TexelArea& a) { return static_cast<long>(a.max.x - a.min.x) * (a.max.y - a.min.y); };
    while (areas.size() > 1) {
        std::size_t bestA = 0;
        std::size_t bestB = 1;
        long bestGrowth = 0;
        for (std::size_t i = 0; i < areas.size(); ++i)
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                // The texels the joint box has beyond the two patches; negative when they overlap
                // a lot. Two patches of 100 by 100 with a gap of 50 between them give 25,000 -
                // 20,000 = 5,000, below the limit, so they join.
                const long growth = size(areas[i].unite(areas[j])) - size(areas[i]) - size(areas[j]);
                // The first pair sets the starting value, so a choice exists even when every
                // growth is positive.
                if ((i == 0 && j == 1) || growth < bestGrowth) {
                    bestGrowth = growth;
                    bestA = i;
                    bestB = j;
                }
            }
        // Above eight patches the cheapest pair joins whatever it costs. The search starts over
        // after each merge, since the larger box may now be close to others.
        if (bestGrowth > cheapGrowth && areas.size() <= most) break;
        areas[bestA] = areas[bestA].unite(areas[bestB]);
        // bestB is always the higher index, so erasing it leaves bestA in place.
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bestB));
    }
}

// Whether the shadow map still holds exactly this frame's still casters, seen from this light.
bool Renderer::staticShadowsCurrent(const glm::mat4& lightViewProjection) {
    // Sorted by key, so the same casters in another order still compare equal. drawShadows() later
    // stores this sorted list as the map's record.
    std::sort(staticCasters_.begin(), staticCasters_.end(),
              [](const StaticCaster& a, const StaticCaster& b) { return a.key < b.key; });
    return shadow_->valid && shadow_->cachedLightViewProjection == lightViewProjection &&
           shadow_->cachedMeshRevision == meshes_.revision() && shadow_->cachedStaticCasters == staticCasters_;
}

// Gives each pair of framebuffer and viewport its own shadow map, so two views drawn in turn do
// not overwrite each other's cached casters.
Renderer::ShadowSlot& Renderer::shadowSlotFor(GLuint framebuffer, const glm::ivec4& viewport) {
    ShadowSlot* slot = &shadowSlots_.front();
    for (ShadowSlot& s : shadowSlots_) {
        if (s.framebuffer == framebuffer && s.viewport == viewport) {
            slot = &s;
            break;
        }
        if (s.lastUsed < slot->lastUsed) slot = &s;
    }
    // A view new here takes over a slot only when no other view still draws with it (one view
    // whose window was resized); a second view at the same time gets a map of its own.
    constexpr std::uint64_t stillInUse = 8;  // renders
    const bool own = slot->framebuffer == framebuffer && slot->viewport == viewport;
    // A slot last used in render 100 counts as taken up to render 108, so until then another view
    // gets a new map; from 109 on it is handed over. Once the maximum number of slots exists, the
    // one unused for longest is taken regardless.
    if (!own && slot->lastUsed + stillInUse >= renderCount_ && shadowSlots_.size() < maxShadowSlots)
        slot = &shadowSlots_.emplace_back(shadowSlots_.front().map.size());
    // What the slot holds belongs to another view, or to none, so its map, patches and unfinished
    // build no longer count.
    if (slot->framebuffer != framebuffer || slot->viewport != viewport) {
        slot->framebuffer = framebuffer;
        slot->viewport = viewport;
        slot->valid = false;
        slot->drawnDynamicAreas.clear();
        slot->builtHalves = 0;
    }
    slot->lastUsed = renderCount_;
    return *slot;
}

// Brings the map up to date by one of two paths, a full redraw of the still casters or a repair of
// the patches the movers left, and then draws the moving casters on top.
void Renderer::drawShadows(const glm::mat4& lightViewProjection, bool staticShadowsKept) {
    beginShadowPass(shadow_->map, lightViewProjection);
    if (!staticShadowsKept) {
        glClear(GL_DEPTH_BUFFER_BIT);
        drawBatches(staticShadowBatches_, Pass::Shadow, false, false);
        // Records what the map now holds. The swap leaves the old list in staticCasters_, which
        // gather() clears before its next use.
        shadow_->cachedStaticCasters.swap(staticCasters_);
        shadow_->cachedLightViewProjection = lightViewProjection;
        shadow_->cachedMeshRevision = meshes_.revision();
        shadow_->valid = true;
        stats_.staticShadowsRedrawn = true;
    } else if (!shadow_->drawnDynamicAreas.empty()) {
        // Where last frame's moving casters were, put back the still ones alone: the rasterizer
        // then only touches those patches of the map.
        glEnable(GL_SCISSOR_TEST);
        // Patch i goes with restoreShadowBatches_[i], built from the same areas earlier in this
        // render. The clear obeys the scissor, so the rest of the map keeps its depths.
        for (std::size_t i = 0; i < shadow_->drawnDynamicAreas.size(); ++i) {
            const TexelArea& a = shadow_->drawnDynamicAreas[i];
            glScissor(a.min.x, a.min.y, a.max.x - a.min.x, a.max.y - a.min.y);
            glClear(GL_DEPTH_BUFFER_BIT);
            drawBatches(restoreShadowBatches_[i], Pass::Shadow, false, false);
        }
        glDisable(GL_SCISSOR_TEST);
    }
    drawBatches(dynamicShadowBatches_, Pass::Shadow, false, false);
    // Kept with the map, because these are the places the next render has to repair.
    shadow_->drawnDynamicAreas.swap(dynamicAreas_);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Sets up a depth pass into a map but does not clear it: the callers clear the whole map, single
// patches, or nothing when they continue a half-built one. They also switch the polygon offset off
// again.
void Renderer::beginShadowPass(const ShadowMap& map, const glm::mat4& lightViewProjection) {
    const TargetRef t = map.target();
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glViewport(0, 0, t.width, t.height);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the light, more so on steep slopes, so that a lit surface
    // does not shadow itself through rounding.
    glPolygonOffset(1.5f, 3.0f);
    depth_.use();
    depth_.set("uLightViewProjection", lightViewProjection);
}

// Draws one half of the next still map into the spare, while the current map goes on serving the
// picture. After the second half, swapInBuiltShadows() puts it to use in a later render.
void Renderer::buildNextShadows(const View& view) {
    ShadowSlot& slot = *shadow_;
    std::sort(buildStatic_.begin(), buildStatic_.end(),
              [](const StaticCaster& a, const StaticCaster& b) { return a.key < b.key; });
    // Half the triangles each frame; the second half only over the first half's casters as they were.
    const bool second =
        slot.builtHalves == 1 && buildStatic_ == slot.buildStaticBegun && slot.buildFit == view.buildFit;
    const auto indices = [this](const Batch& b) {
        const GpuMesh* mesh = meshes_.get(b.mesh);
        return mesh ? static_cast<long>(mesh->indexCount()) * static_cast<long>(b.count) : 0L;
    };
    long total = 0;
    for (const Batch& b : buildBatches_) total += indices(b);
    std::size_t half = 0;
    // Splits at whole batches, where the running sum reaches half of the indices: 600, 300 and 300
    // split after the first. A single batch falls wholly into the first half, and the second then
    // draws nothing.
    for (long sum = 0; half < buildBatches_.size() && sum * 2 < total; ++half) sum += indices(buildBatches_[half]);
    const std::span<const Batch> batches(buildBatches_);
    // The spare is made when first needed, so a view whose light never moves does not pay for a
    // second map.
    if (!slot.spare || slot.spare->size() != slot.map.size()) slot.spare.emplace(slot.map.size());
    beginShadowPass(*slot.spare, view.buildFit);
    // No clear here: the spare already holds the first half.
    if (second) {
        drawBatches(batches.subspan(half), Pass::Shadow, false, false);
        slot.builtHalves = 2;
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
        drawBatches(batches.first(half), Pass::Shadow, false, false);
        slot.buildFit = view.buildFit;
        slot.buildStaticBegun = buildStatic_;
        slot.builtHalves = 1;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    stats_.staticShadowsRedrawn = true;
}

// Puts a completed map to use and does nothing at any other stage of a build.
void Renderer::swapInBuiltShadows() {
    ShadowSlot& slot = *shadow_;
    if (slot.builtHalves != 2) return;
    slot.builtHalves = 0;
    // The old map becomes the spare and is drawn over by the next build.
    std::swap(slot.map, *slot.spare);
    slot.cachedLightViewProjection = slot.buildFit;
    // The casters as they were when the build began. If they have changed since,
    // staticShadowsCurrent() notices the difference and the map is redrawn.
    slot.cachedStaticCasters = slot.buildStaticBegun;
    slot.drawnDynamicAreas.clear();  // the new map holds no moving casters yet
}

// Fills what the opaque surfaces left open. No vertex data is read; the shader makes its vertices
// from their number.
void Renderer::drawSky(const SceneData& scene, const ViewData& look, const glm::mat4& viewProjection) {
    // Rotation only, so the far points stay finite for any camera position.
    glm::mat4 view = look.camera.view;
    view[3] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    // Multiplying by the inverse view takes the view out of the product and leaves the projection,
    // to which the view without its translation is then applied. This also works for a projection
    // matrix the camera supplied.
    const glm::mat4 rotationOnly = viewProjection * glm::inverse(look.camera.view) * view;
    // Per vertex with the cheaper lighting: its pixels are as many as the surfaces'.
    const bool perVertex = options_.vertexLighting;
    std::optional<ShaderProgram>& sky = skies_[perVertex ? 1 : 0];
    if (!sky)
        sky.emplace("sky", skyVariant(shader_sources::skyVertex, perVertex),
                    skyVariant(shader_sources::skyFragment, perVertex));
    sky->use();
    sky->set("uInverseViewProjection", glm::inverse(rotationOnly));
    sky->set("uZenith", look.sky.zenith);
    sky->set("uHorizon", look.sky.horizon);
    sky->set("uGround", look.sky.ground);
    sky->set("uSunDirection", -glm::normalize(scene.sun.direction));
    sky->set("uSunColor", scene.sun.color * std::min(scene.sun.intensity, 1.5f));
    sky->set("uSunDisc", look.sky.sunDisc && scene.sun.enabled ? 1 : 0);
    constexpr glm::ivec2 cells{16, 9};
    if (perVertex) glUniform2i(sky->location("uCells"), cells.x, cells.y);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // The core profile refuses to draw without a vertex array bound, even when no attribute is
    // read.
    glBindVertexArray(emptyVao_.get());
    {
        const DriverClock clock(stats_);
        // Per vertex, a grid of 16 by 9 cells with two triangles each takes 864 vertices;
        // otherwise three vertices make one triangle for the whole picture.
        glDrawArrays(GL_TRIANGLES, 0, perVertex ? cells.x * cells.y * 6 : 3);
    }
    ++stats_.drawCalls;
    // The transparent batches that follow need culling on.
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glActiveTexture(GL_TEXTURE0);
}

// Points the instance attributes at a batch's first instance, so the draw call itself can start
// from instance 0. At 176 bytes an instance, a batch starting at 10 reads from byte 1,760. The
// pointers are stored in the mesh's vertex array, so they are set again for each draw.
void Renderer::bindInstances(const GpuMesh& mesh, std::size_t first) {
    glBindVertexArray(mesh.vertexArray());
    glBindBuffer(GL_ARRAY_BUFFER, drawing_->instances.get());
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    const std::size_t base = first * sizeof(Instance);
    for (GLuint i = 0; i < sizeof(Instance) / sizeof(glm::vec4); ++i) {
        const GLuint location = 4 + i;
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + i * sizeof(glm::vec4)));
        glVertexAttribDivisor(location, 1);
    }
}

// Issues one instanced draw per batch. Shadow and pre-pass draws use the program the caller has
// bound; only shading picks a program, texture and lights for itself.
void Renderer::drawBatches(std::span<const Batch> batches, Pass pass, bool viewMirrored, bool shadows) {
    const ShaderProgram* current = nullptr;
    GLuint boundTexture = 0;
    for (const Batch& b : batches) {
        const GpuMesh* mesh = meshes_.get(b.mesh);
        if (!mesh) continue;
        // One mirroring turns the winding round and two cancel out, so a mirrored object in a
        // mirrored view is counter-clockwise again. Shadow passes draw both sides and need no
        // front face.
        if (pass != Pass::Shadow) glFrontFace(b.mirrored != viewMirrored ? GL_CW : GL_CCW);
        if (pass == Pass::Shade) {
            ShaderProgram& program = surface(shadows && b.shadowed, b.lit);
            if (&program != current) {
                program.use();
                current = &program;
            }
            // boundTexture starts as a guess, since GL may have anything bound at this point; the
            // first batch therefore binds even a texture name of 0.
            if (b.texture != boundTexture || &b == &batches.front()) {
                glBindTexture(GL_TEXTURE_2D, b.texture);
                boundTexture = b.texture;
            }
            if (b.lit) setBatchLights(program, b.lights);
        }
        // An index count read from the mesh stands in for a part when the batch draws it whole.
        const MeshData::Part part = b.part == wholeMesh
                                        ? MeshData::Part{0, static_cast<std::uint32_t>(mesh->indexCount())}
                                        : mesh->part(b.part);
        bindInstances(*mesh, b.first);
        {
            const DriverClock clock(stats_);
            glDrawElementsInstanced(
                GL_TRIANGLES, static_cast<GLsizei>(part.count), GL_UNSIGNED_INT,
                reinterpret_cast<void*>(static_cast<std::uintptr_t>(part.first) * sizeof(std::uint32_t)),
                static_cast<GLsizei>(b.count));
        }
        ++(pass == Pass::Prepass ? stats_.prepassDrawCalls : stats_.drawCalls);
        stats_.triangles += static_cast<long>(part.count / 3) * static_cast<long>(b.count);
    }
    glFrontFace(GL_CCW);
}

// Stops at the first -1, so the indices must be packed to the front, as lightsFor() and
// nearestLights() leave them. Places without a light are sent as zeros, beside the count.
void Renderer::setBatchLights(ShaderProgram& program, const glm::vec4& indices) {
    // The batch's lights as plain uniforms: every pixel of the draw reads the same ones, which a
    // software rasterizer loads once instead of gathering them per pixel.
    std::array<glm::vec4, 4> position{};
    std::array<glm::vec4, 4> color{};
    std::array<glm::vec4, 4> spot{};
    int count = 0;
    for (int slot = 0; slot < 4 && indices[slot] >= 0.0f; ++slot, ++count) {
        const auto i = static_cast<std::size_t>(indices[slot]);
        position[static_cast<std::size_t>(slot)] = lightPositions_[i];
        color[static_cast<std::size_t>(slot)] = lightColors_[i];
        spot[static_cast<std::size_t>(slot)] = lightSpots_[i];
    }
    glUniform4fv(program.location("uLightPosition"), 4, &position[0].x);
    glUniform4fv(program.location("uLightColor"), 4, &color[0].x);
    glUniform4fv(program.location("uLightSpot"), 4, &spot[0].x);
    program.set("uLightCount", count);
}

// Draws each batch as instanced quads after everything else, tested against depth but not writing
// it, so that solid objects hide them.
void Renderer::drawParticles(const SceneData& scene, const ViewData& look, const glm::mat4& projection) {
    if (scene.particles.empty()) return;
    particle_.use();
    particle_.set("uView", look.camera.view);
    particle_.set("uProjection", projection);
    particle_.set("uFog", look.fog.enabled ? 1 : 0);
    particle_.set("uFogRange", glm::vec2(look.fog.start, look.fog.end));
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBindVertexArray(particleVao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_.get());
    // Declared outside the loop so that later batches can reuse its memory.
    std::vector<Particle> sorted;
    for (const ParticleBatch& batch : scene.particles) {
        if (batch.particles.empty()) continue;
        const std::vector<Particle>* list = &batch.particles;
        if (!batch.additive) {
            // Blended smoke must go back to front.
            sorted = batch.particles;
            const glm::mat4& v = look.camera.view;
            std::sort(sorted.begin(), sorted.end(), [&v](const Particle& a, const Particle& b) {
                // The camera looks along negative z, so the farthest particle has the lowest z:
                // one at -20 is drawn before one at -5.
                return (v * glm::vec4(a.position, 1.0f)).z < (v * glm::vec4(b.position, 1.0f)).z;
            });
            list = &sorted;
        }
        // Replaces the buffer's storage for each batch; draws already issued keep the data they
        // were given.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->size() * sizeof(Particle)), list->data(),
                     GL_STREAM_DRAW);
        // Adding light gives the same sum in any order, which is why such batches skip the sort
        // above.
        if (batch.additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        particle_.set("uUseTexture", batch.texture ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, textures_.glName(batch.texture));
        {
            const DriverClock clock(stats_);
            // Four strip vertices make a quad, repeated once per particle.
            glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(list->size()));
        }
        ++stats_.drawCalls;
        stats_.particles += static_cast<int>(list->size());
    }
}

}  // namespace revline::render
