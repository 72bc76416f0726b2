#pragma once

#include <glm/glm.hpp>

#include "engine/render/GlObject.h"

namespace revline::render {

// One depth map for the sun, fitted to a box in front of the camera and snapped in coarse steps
// of whole texels, so shadow edges do not crawl and the fit holds still over many frames.
class ShadowMap {
public:
    explicit ShadowMap(int size = 2048);

    // Fits the light's view to the region `distance` ahead of the camera; returns world -> light clip.
    glm::mat4 fit(const glm::vec3& cameraPosition, const glm::vec3& cameraForward, const glm::vec3& lightDirection,
                  float distance);
    TargetRef target() const { return {framebuffer_.get(), size_, size_}; }
    GLuint depthTexture() const { return depth_.get(); }
    int size() const { return size_; }

private:
    int size_;
    GlTexture depth_;
    GlFramebuffer framebuffer_;
};

}  // namespace revline::render
