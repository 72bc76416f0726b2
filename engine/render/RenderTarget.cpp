/*
 * Holds an offscreen picture as a texture, with an optional multisampled framebuffer in front of
 * it. Drawing goes to the scene target; with multisampling on, resolve must then copy the samples
 * into the texture before it is shown, copied or read back. Without multisampling both targets are
 * the same framebuffer and resolve does nothing. Sizes are kept at 1 or more, and the methods that
 * touch GL leave framebuffer 0 bound when they return normally.
 */
#include "engine/render/RenderTarget.h"

#include <algorithm>
#include <stdexcept>

namespace revline::render {

RenderTarget::RenderTarget(int width, int height, int samples, bool depth)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), samples_(0), withDepth_(depth) {
    if (samples > 0) {
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        // The request is capped at what the driver offers, and a single sample counts as none:
        // asking for 4 where 2 is the limit gives 2, asking for 1 gives 0.
        samples_ = std::min(samples, static_cast<int>(most));
        if (samples_ < 2) samples_ = 0;
    }
    allocate();
}

// Cheap to call every frame, as an unchanged size returns early. A real change builds new GL
// objects: the old picture is lost, and a texture id taken earlier no longer names this target's
// picture.
void RenderTarget::resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    allocate();
}

void RenderTarget::allocate() {
    resolved_ = GlFramebuffer::create();
    color_ = GlTexture::create();
    // Dropped first because it is made again only under the condition further down.
    depth_.reset();
    glBindTexture(GL_TEXTURE_2D, color_.get());
    // Passing no data leaves the pixels undefined until something clears or draws them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // One level only: complete under a sampler that reads mipmaps, as surfaces showing it may.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, resolved_.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_.get(), 0);
    // A multisampled target draws its depth in the multisampled buffer: the resolved one needs none.
    if (withDepth_ && samples_ == 0) {
        depth_ = GlRenderbuffer::create();
        glBindRenderbuffer(GL_RENDERBUFFER, depth_.get());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_.get());
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("render target: framebuffer incomplete");

    multisampled_.reset();
    msColor_.reset();
    msDepth_.reset();
    if (samples_ > 0) {
        // Renderbuffers are enough here, since the samples are never read as a texture, only
        // blitted by resolve. Colour and depth take the same sample count, which a complete
        // framebuffer requires.
        multisampled_ = GlFramebuffer::create();
        msColor_ = GlRenderbuffer::create();
        msDepth_ = GlRenderbuffer::create();
        glBindRenderbuffer(GL_RENDERBUFFER, msColor_.get());
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width_, height_);
        glBindRenderbuffer(GL_RENDERBUFFER, msDepth_.get());
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, width_, height_);
        glBindFramebuffer(GL_FRAMEBUFFER, multisampled_.get());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_.get());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msDepth_.get());
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // Fall back to a plain buffer rather than fail: the picture is just not smoothed.
            multisampled_.reset();
            msColor_.reset();
            msDepth_.reset();
            samples_ = 0;
        }
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

TargetRef RenderTarget::sceneTarget() const {
    return {samples_ > 0 ? multisampled_.get() : resolved_.get(), width_, height_};
}

TargetRef RenderTarget::resolvedTarget() const { return {resolved_.get(), width_, height_}; }

void RenderTarget::resolve() { resolve(width_, height_); }

// Resolves only the lower-left part, for a scene drawn at a reduced scale: with 640 by 360 in a
// 1280 by 720 target, the texels outside that corner keep their old content.
void RenderTarget::resolve(int width, int height) {
    if (samples_ == 0) return;
    width = std::clamp(width, 1, width_);
    height = std::clamp(height, 1, height_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_.get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.get());
    // Source and destination rectangles must be identical, because GL refuses to scale while
    // resolving samples. Any stretching is a separate step afterwards.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Reads the resolved picture, so a multisampled target has to be resolved first. The whole target
// is stretched over the destination, with filtering only when the sizes differ.
void RenderTarget::blitTo(const TargetRef& destination) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_.get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination.framebuffer);
    const bool same = destination.width == width_ && destination.height == height_;
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, destination.width, destination.height, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Goes through the resolved framebuffer because glReadPixels cannot read a multisampled one.
ImageData RenderTarget::readPixels() const { return readFramebuffer(resolvedTarget()); }

ImageData readFramebuffer(const TargetRef& target) {
    ImageData image(target.width, target.height);
    if (image.empty()) return image;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer);
    // Framebuffer 0 is the window: its back buffer must be read before the buffers are swapped, as
    // its content is undefined afterwards.
    if (target.framebuffer == 0) glReadBuffer(GL_BACK);
    // Rows must arrive without padding: under an alignment of 8, a row 3 pixels wide would take 16
    // bytes instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, target.width, target.height, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL delivers the bottom row first, while image files start at the top.
    image.flipVertically();
    // The window's alpha channel means nothing; keep saved pictures opaque.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            glm::u8vec4 p = image.pixel(x, y);
            p.a = 255;
            image.setPixel(x, y, p);
        }
    return image;
}

}  // namespace revline::render
