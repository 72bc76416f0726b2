/*
 * Owns the GPU meshes and hands out ids for them, with tables from names and from fine meshes to
 * coarse ones. Removing a mesh empties its slot but keeps the list's length, so other ids stay
 * valid and an id is never given out again.
 */
#include "engine/render/MeshLibrary.h"

#include "engine/render/Primitives.h"

namespace revline::render {

MeshLibrary::MeshLibrary() {
    // Each name here must be one byName knows, as the result is dereferenced unchecked.
    for (const char* name : {"box", "sphere", "cylinder", "capsule", "plane", "quad"})
        add(*primitives::byName(name), name);
    names_["cube"] = names_["box"];
}

MeshId MeshLibrary::add(const MeshData& data, const std::string& name) {
    meshes_.push_back(std::make_unique<GpuMesh>(data));
    const MeshId id{static_cast<std::uint32_t>(meshes_.size())};
    // A name used again moves to the new mesh; the earlier one stays reachable by id.
    if (!name.empty()) names_[name] = id;
    return id;
}

bool MeshLibrary::replace(MeshId id, const MeshData& data) {
    if (!get(id)) return false;
    meshes_[id.value - 1]->upload(data);
    ++revision_;
    return true;
}

void MeshLibrary::remove(MeshId id) {
    if (!get(id)) return;
    meshes_[id.value - 1].reset();
    ++revision_;
    coarse_.erase(id.value);
    std::erase_if(coarse_, [id](const auto& entry) { return entry.second == id; });
    std::erase_if(names_, [id](const auto& entry) { return entry.second == id; });
}

MeshId MeshLibrary::find(const std::string& name) const {
    const auto it = names_.find(name);
    return it == names_.end() ? MeshId{} : it->second;
}

void MeshLibrary::setCoarse(MeshId mesh, MeshId coarse) {
    if (get(mesh) && get(coarse)) coarse_[mesh.value] = coarse;
}

MeshId MeshLibrary::coarse(MeshId mesh) const {
    const auto it = coarse_.find(mesh.value);
    return it == coarse_.end() ? mesh : it->second;
}

const GpuMesh* MeshLibrary::get(MeshId id) const {
    // Ids start at 1, so 0 has no slot. A removed mesh passes this test but yields null below.
    if (id.value == 0 || id.value > meshes_.size()) return nullptr;
    return meshes_[id.value - 1].get();
}

}  // namespace revline::render
