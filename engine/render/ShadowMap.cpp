#include "engine/render/ShadowMap.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace revline::render {

ShadowMap::ShadowMap(int size) : size_(size), depth_(GlTexture::create()), framebuffer_(GlFramebuffer::create()) {
    glBindTexture(GL_TEXTURE_2D, depth_.get());
    // 16 bits still resolve millimetres over the few hundred metres the map spans, at half the
    // memory and bandwidth of 24 (which a software rasterizer stores in 32).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size_, size_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float border[4] = {1.0f, 1.0f, 1.0f, 1.0f};  // outside the map: lit
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_.get(), 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

glm::mat4 ShadowMap::fit(const glm::vec3& cameraPosition, const glm::vec3& cameraForward,
                         const glm::vec3& lightDirection, float distance) {
    const glm::vec3 dir = glm::normalize(lightDirection);
    const float radius = distance * 0.6f;
    glm::vec3 flatForward(cameraForward.x, 0.0f, cameraForward.z);
    flatForward = glm::length(flatForward) > 1e-3f ? glm::normalize(flatForward) : glm::vec3(0.0f);
    const glm::vec3 centre = cameraPosition + flatForward * (distance * 0.4f);

    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    const float depthRange = radius + 150.0f;  // tall buildings behind the box still cast into it
    glm::mat4 view = glm::lookAt(-dir * depthRange, glm::vec3(0.0f), up);

    // Snap the centre to steps of a sixteenth of the map (whole texels, so edges do not crawl):
    // the fit then stays put for many frames while the camera moves, so the cached still
    // shadows stay valid. It lags by at most an eighth of the radius, inside the margin the
    // box keeps behind the camera.
    const float step = 2.0f * radius / 16.0f;
    glm::vec3 lc = glm::vec3(view * glm::vec4(centre, 1.0f));
    lc = glm::floor(lc / step) * step;
    const glm::mat4 projection =
        glm::ortho(lc.x - radius, lc.x + radius, lc.y - radius, lc.y + radius, -lc.z - depthRange, -lc.z + depthRange);
    return projection * view;
}

}  // namespace revline::render
