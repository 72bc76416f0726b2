#include "engine/render/Texture.h"

#include "engine/render/GlInfo.h"

#include <algorithm>

namespace revline::render {

Texture::Texture(const ImageData& image) : texture_(GlTexture::create()) { upload(image); }

void Texture::upload(const ImageData& image)
{
    width_ = std::max(image.width(), 1);
    height_ = std::max(image.height(), 1);
    const ImageData blank(1, 1, {255, 255, 255, 255});
    const ImageData& source = image.empty() ? blank : image;
    glBindTexture(GL_TEXTURE_2D, texture_.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, source.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    static const bool anisotropic = !softwareRasterizer() && epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic");
    if (anisotropic) {
        GLfloat most = 1.0f;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(most, 8.0f));
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace revline::render
