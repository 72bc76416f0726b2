#include "engine/render/Texture.h"

#include "engine/render/GlInfo.h"

#include <algorithm>

namespace revline::render {

namespace {

// The next mip level: each texel the mean of the 2x2 above it (an odd last row or column is left
// out, as the level sizes round down); empty once the image is 1x1.
ImageData halved(const ImageData& image) {
    if (image.width() <= 1 && image.height() <= 1) return {};
    const int w = std::max(image.width() / 2, 1), h = std::max(image.height() / 2, 1);
    const int dx = image.width() > 1 ? 1 : 0, dy = image.height() > 1 ? 1 : 0;
    const std::size_t stride = std::size_t(image.width()) * 4;
    ImageData out(w, h);
    std::uint8_t* to = out.data();
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row0 = image.data() + std::size_t(y * (1 + dy)) * stride;
        const std::uint8_t* row1 = row0 + std::size_t(dy) * stride;
        for (int x = 0; x < w; ++x) {
            const std::size_t a = std::size_t(x * (1 + dx)) * 4, b = a + std::size_t(dx) * 4;
            for (std::size_t c = 0; c < 4; ++c)
                *to++ = std::uint8_t((row0[a + c] + row0[b + c] + row1[a + c] + row1[b + c] + 2) / 4);
        }
    }
    return out;
}

}  // namespace

Texture::Texture(const ImageData& image) : texture_(GlTexture::create()) { upload(image); }

void Texture::upload(const ImageData& image) {
    width_ = std::max(image.width(), 1);
    height_ = std::max(image.height(), 1);
    const ImageData blank(1, 1, {255, 255, 255, 255});
    const ImageData& source = image.empty() ? blank : image;
    glBindTexture(GL_TEXTURE_2D, texture_.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, source.data());
    // A software rasteriser builds its mipmaps with a shader it compiles on the first texture of a
    // run, a good part of the start; the halved levels cost it far less made here.
    static const bool mipmapsHere = softwareRasterizer();
    if (mipmapsHere) {
        ImageData level = halved(source);
        for (GLint n = 1; !level.empty(); ++n) {
            glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, level.width(), level.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         level.data());
            level = halved(level);
        }
    } else {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    static const bool anisotropic =
        !softwareRasterizer() && epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic");
    if (anisotropic) {
        GLfloat most = 1.0f;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(most, 8.0f));
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace revline::render
