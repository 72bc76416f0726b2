/*
 * Looks names up and builds what is missing on first use. A mesh name goes to the renderer's
 * library, then to the provider, then to the content folder; a texture source goes to the texture
 * library unless it names a render target. A target and its texture id are made in the same step
 * and kept under the name without its size. Making a target issues GL calls, so a context must be
 * current.
 */
#include "engine/render/RenderResources.h"

#include <algorithm>
#include <charconv>

#include "engine/render/GlInfo.h"
#include "engine/render/ObjReader.h"

namespace revline::render {

RenderResources::RenderResources(Renderer& renderer, std::string contentDir, Warn warn)
    : renderer_(renderer), contentDir_(std::move(contentDir)), warn_(std::move(warn)) {
    // The members are passed on here because the parameters were already moved from in the
    // initializer list.
    renderer_.textures().setSearchPaths({contentDir_});
    renderer_.textures().setWarningSink(warn_);
}

// A name that fails goes into unknownMeshes_, which ends later calls before the provider or the
// disk is asked again. The library lookup still comes first, so a mesh added there under that name
// later can be found.
MeshId RenderResources::mesh(const std::string& name) {
    if (const MeshId id = renderer_.meshes().find(name)) return id;
    if (unknownMeshes_.count(name)) return {};
    std::optional<MeshData> data;
    if (provider_) data = provider_(name);
    std::string error;
    if (!data && name.size() > 4 && name.substr(name.size() - 4) == ".obj")
        data = ObjReader::read(std::filesystem::path(contentDir_) / name, error);
    if (!data) {
        unknownMeshes_.insert(name);
        if (warn_) warn_(error.empty() ? "mesh \"" + name + "\" is not a built-in shape or a known mesh" : error);
        return {};
    }
    const MeshId id = renderer_.meshes().add(*data, name);
    // "X.obj" may come with "X.coarse.obj", a stand-in with fewer triangles.
    if (name.size() > 4 && name.substr(name.size() - 4) == ".obj") {
        const std::filesystem::path coarse =
            std::filesystem::path(contentDir_) / (name.substr(0, name.size() - 4) + ".coarse.obj");
        std::error_code ec;
        // symlink_status does not follow links, so a dangling link goes on to the reader instead
        // of being passed over like a plain missing file.
        if (std::filesystem::exists(std::filesystem::symlink_status(coarse, ec))) {
            if (auto stand = ObjReader::read(coarse, error))
                renderer_.meshes().setCoarse(id, renderer_.meshes().add(*stand));
            else if (warn_) warn_(error);
        }
    }
    return id;
}

RenderTarget& RenderResources::renderTarget(const std::string& source) {
    // rt:NAME or rt:NAME:WxH
    std::string name = source.substr(3);
    // Unsized targets feed UI images a few hundred pixels across (the minimap); a software
    // rasterizer draws them at half size, still about one texel per pixel shown.
    const int side = softwareRasterizer() ? 256 : 512;
    int width = side;
    int height = side;
    if (const auto colon = name.find(':'); colon != std::string::npos) {
        const std::string size = name.substr(colon + 1);
        name = name.substr(0, colon);
        const auto x = size.find('x');
        if (x != std::string::npos) {
            // These stay 0 when no number can be read. "map:640x360" gives 640 by 360,
            // "map:8000x100" is cut to 4096 by 100, and "map:0x50" keeps the default side for
            // both.
            int w = 0;
            int h = 0;
            std::from_chars(size.data(), size.data() + x, w);
            std::from_chars(size.data() + x + 1, size.data() + size.size(), h);
            if (w > 0 && h > 0) {
                width = std::min(w, 4096);
                height = std::min(h, 4096);
            }
        }
    }
    // The size counts only at creation: after "rt:map:640x360", asking for "rt:map" or another
    // size returns the same target.
    auto& slot = targets_[name];
    if (!slot) {
        slot = std::make_unique<RenderTarget>(width, height, softwareRasterizer() ? 0 : 4);
        // Cleared once, so an image showing it before its camera draws shows black, not garbage.
        glBindFramebuffer(GL_FRAMEBUFFER, slot->resolvedTarget().framebuffer);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        targetTextures_[name] = renderer_.textures().addExternal(slot->colorTexture(), width, height, "rt:" + name);
    }
    return *slot;
}

TextureId RenderResources::texture(const std::string& source) {
    if (!isRenderTarget(source)) return renderer_.textures().load(source);
    // Called for its side effect of filling targetTextures_ under the same shortened name;
    // otherwise the lookup below could insert an empty id.
    renderTarget(source);
    std::string name = source.substr(3);
    name = name.substr(0, name.find(':'));
    return targetTextures_[name];
}

}  // namespace revline::render
