#pragma once

#include "engine/render/GlObject.h"
#include "engine/render/ShaderProgram.h"

namespace revline::render {

// Stretches a scene drawn into the lower-left part of a texture over a whole target.
class Upscaler {
public:
    Upscaler();

    // `used` is the drawn part in pixels, `textureSize` the whole texture's.
    void draw(GLuint texture, glm::ivec2 used, glm::ivec2 textureSize, const TargetRef& destination);

private:
    ShaderProgram program_;
    GlVertexArray vao_;
};

} // namespace revline::render
