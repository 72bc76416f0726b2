#pragma once

#include "engine/render/GlObject.h"
#include "engine/render/ImageData.h"

namespace revline::render {

// A 2D RGBA8 texture holding sRGB values, mipmapped and repeating, for surfaces and UI sprites.
class Texture {
public:
    explicit Texture(const ImageData& image);

    void upload(const ImageData& image);
    GLuint name() const { return texture_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    GlTexture texture_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace revline::render
