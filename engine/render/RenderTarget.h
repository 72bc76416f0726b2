#pragma once

#include "engine/render/GlObject.h"
#include "engine/render/ImageData.h"

namespace revline::render {

// An offscreen colour + depth buffer: the whole game frame, a minimap camera's texture, a test's
// picture. With samples > 0 the scene is drawn multisampled and resolve() fills the texture.
class RenderTarget {
public:
    // Without `depth` it holds colour only (a picture that is drawn over, not into, in 3D).
    RenderTarget(int width, int height, int samples = 0, bool depth = true);

    // Reallocates when the size changes; the contents are lost.
    void resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }

    // Where the 3D scene draws (the multisampled buffer when there is one).
    TargetRef sceneTarget() const;
    // The single-sampled buffer behind colorTexture(): UI overlays, reading back, presenting.
    TargetRef resolvedTarget() const;
    // Fills the texture from the multisampled buffer: the whole of it, or the lower-left corner
    // a scaled scene drew into.
    void resolve();
    void resolve(int width, int height);
    GLuint colorTexture() const { return color_.get(); }

    // Copies the resolved picture to another framebuffer (the window), scaled to its size.
    void blitTo(const TargetRef& destination) const;
    ImageData readPixels() const;

private:
    void allocate();

    int width_;
    int height_;
    int samples_;
    bool withDepth_;
    GlFramebuffer resolved_;
    GlTexture color_;
    GlRenderbuffer depth_;
    GlFramebuffer multisampled_;
    GlRenderbuffer msColor_;
    GlRenderbuffer msDepth_;
};

// Reads a framebuffer's pixels as an image, top row first.
ImageData readFramebuffer(const TargetRef& target);

}  // namespace revline::render
