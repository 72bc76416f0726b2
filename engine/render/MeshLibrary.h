#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/GpuMesh.h"
#include "engine/render/RenderFrame.h"

namespace revline::render {

// Every mesh the renderer can draw, by id. The built-in primitives are always present under
// their names ("box", "sphere", "cylinder", "capsule", "plane", "quad").
class MeshLibrary {
public:
    MeshLibrary();

    MeshId add(const MeshData& data, const std::string& name = {});
    // Re-uploads an existing mesh (terrain edits, rebuilt car bodies); false for an unknown id.
    bool replace(MeshId id, const MeshData& data);
    void remove(MeshId id);
    // The mesh registered under `name`, or none.
    MeshId find(const std::string& name) const;
    const GpuMesh* get(MeshId id) const;
    // A cheaper stand-in for a mesh (fewer triangles, the same parts) for shadows and small
    // pictures; a mesh without one stands for itself.
    void setCoarse(MeshId mesh, MeshId coarse);
    MeshId coarse(MeshId mesh) const;
    // Changes whenever a mesh's geometry may have changed, so drawings kept from earlier frames
    // (the cached static shadows) know to be redrawn.
    std::uint64_t revision() const { return revision_; }

private:
    std::uint64_t revision_ = 0;
    std::vector<std::unique_ptr<GpuMesh>> meshes_;  // index = id - 1
    std::unordered_map<std::string, MeshId> names_;
    std::unordered_map<std::uint32_t, MeshId> coarse_;
};

}  // namespace revline::render
