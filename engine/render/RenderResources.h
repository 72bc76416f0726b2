#pragma once

// Turns the engine's names for meshes and textures into the renderer's ids: built-in and
// registered meshes, meshes from a provider, texture sources, and "rt:NAME" render targets that
// cameras draw into and UI images show. Each name that cannot be resolved is reported once.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

namespace revline::render {

class RenderResources {
public:
    using MeshProvider = std::function<std::optional<MeshData>(const std::string& name)>;
    using Warn = std::function<void(const std::string&)>;

    RenderResources(Renderer& renderer, std::string contentDir, Warn warn);

    // The mesh for a MeshFilter name; none (after one warning) when nothing knows it.
    MeshId mesh(const std::string& name);
    // The texture for a source; "rt:NAME" or "rt:NAME:WxH" gives that render target's picture.
    TextureId texture(const std::string& source);
    // The render target behind "rt:NAME[:WxH]" (512x512, 256x256 on a software rasterizer, unless
    // a size is given), made on first use.
    RenderTarget& renderTarget(const std::string& source);
    const std::map<std::string, std::unique_ptr<RenderTarget>>& renderTargets() const { return targets_; }
    static bool isRenderTarget(const std::string& source) { return source.rfind("rt:", 0) == 0; }

    void setMeshProvider(MeshProvider provider) { provider_ = std::move(provider); }
    Renderer& renderer() { return renderer_; }

private:
    Renderer& renderer_;
    std::string contentDir_;
    Warn warn_;
    MeshProvider provider_;
    std::set<std::string> unknownMeshes_;
    std::map<std::string, std::unique_ptr<RenderTarget>> targets_;  // by name without the size
    std::map<std::string, TextureId> targetTextures_;
};

}  // namespace revline::render
