/*
 * Draws one triangle that samples the used part of a scene texture onto a destination framebuffer.
 * The constructor fixes the shader variant; each draw then derives its texture coordinates and
 * sharpness from the sizes passed in.
 */
#include "engine/render/Upscaler.h"

#include <algorithm>
#include <string>

#include "engine/render/ShaderSources.h"

namespace revline::render {

namespace {

// The define goes after the first line because GLSL wants its version directive ahead of it.
std::string variant(bool plain) {
    std::string s(shader_sources::upscaleFragment);
    if (plain) s.insert(s.find('\n') + 1, "#define PLAIN\n");
    return s;
}

}  // namespace

Upscaler::Upscaler(bool plain)
    : program_("upscale", shader_sources::upscaleVertex, variant(plain)), vao_(GlVertexArray::create()) {
    program_.use();
    program_.set("uScene", 0);
    glUseProgram(0);
}

void Upscaler::draw(GLuint texture, glm::ivec2 used, glm::ivec2 textureSize, const TargetRef& destination) {
    const glm::vec2 size(glm::max(textureSize, glm::ivec2(1)));
    // Going from 1920 to 2560 wide stretches by 1.33 and sharpens by 0.2; at double width or more
    // it stays at 0.6.
    const float stretch = static_cast<float>(destination.width) / std::max(static_cast<float>(used.x), 1.0f);
    glBindFramebuffer(GL_FRAMEBUFFER, destination.framebuffer);
    glViewport(0, 0, destination.width, destination.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    program_.use();
    program_.set("uUsed", glm::vec2(used) / size);
    program_.set("uTexel", 1.0f / size);
    // The further it stretches, the more it sharpens, up to the most a 50% scale wants.
    program_.set("uSharpness", std::clamp((stretch - 1.0f) * 0.6f, 0.0f, 0.6f));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(vao_.get());
    // No vertex buffer is bound, but the core profile still needs a vertex array.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glUseProgram(0);
    glEnable(GL_DEPTH_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace revline::render
