#pragma once

// Reads the active scene into RenderFrames: what every camera sees (MeshFilter + MeshRenderer
// objects, lights, particles) and how each camera looks at it. The engine's world is Y up with
// +Z forward and +X to the right as seen through a camera; the view matrix carries the mirror
// that puts +X on the right of the screen.

#include <functional>
#include <vector>

#include "engine/render/RenderFrame.h"
#include "engine/render/RenderResources.h"

namespace revline {
class Camera;
class Engine;
class GameObject;
}  // namespace revline

namespace revline::render {

class SceneFrameBuilder {
public:
    using ParticleSource = std::function<void(const Engine&, std::vector<ParticleBatch>&)>;

    explicit SceneFrameBuilder(RenderResources& resources) : resources_(resources) {}

    // Everything but the camera: drawn items, the sun, local lights, particles.
    RenderFrame world(const Engine& engine);
    // Sets up `frame` for one camera; `firstOnTarget` when nothing has drawn into its target yet.
    static void applyCamera(RenderFrame& frame, const Camera& camera, bool firstOnTarget);
    // Enabled cameras of active objects: render-texture cameras first, then the screen's, each by depth.
    static std::vector<const Camera*> cameras(const Engine& engine);
    static glm::mat4 viewMatrix(const GameObject& cameraObject);

    void setParticleSource(ParticleSource source) { particles_ = std::move(source); }

private:
    RenderResources& resources_;
    ParticleSource particles_;
};

}  // namespace revline::render
