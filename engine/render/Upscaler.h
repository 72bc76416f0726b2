#pragma once

#include "engine/render/GlObject.h"
#include "engine/render/ShaderProgram.h"

namespace revline::render {

// Stretches a scene drawn into the lower-left part of a texture over a whole target: sharpened
// and held to each pixel's neighbourhood, or (`plain`) with one bilinear tap.
class Upscaler {
public:
    explicit Upscaler(bool plain);

    // `used` is the drawn part in pixels, `textureSize` the whole texture's.
    void draw(GLuint texture, glm::ivec2 used, glm::ivec2 textureSize, const TargetRef& destination);

private:
    ShaderProgram program_;
    GlVertexArray vao_;
};

}  // namespace revline::render
