#pragma once

#include "engine/render/GlObject.h"
#include "engine/render/MeshData.h"

#include <algorithm>
#include <vector>

namespace revline::render {

// A mesh uploaded to GL: vertex array with the mesh's attributes (locations 0-3); the renderer
// adds its per-instance attributes to the same vertex array.
class GpuMesh {
public:
    explicit GpuMesh(const MeshData& data);

    void upload(const MeshData& data);
    GLuint vertexArray() const { return vao_.get(); }
    GLsizei indexCount() const { return indexCount_; }
    // The material parts (at least one, the whole mesh when it has no parts of its own).
    const std::vector<MeshData::Part>& parts() const { return parts_; }
    // Part `index`; an index past them gets the last one.
    const MeshData::Part& part(std::size_t index) const { return parts_[std::min(index, parts_.size() - 1)]; }
    // Bounding sphere in mesh space, for culling.
    glm::vec3 centre() const { return centre_; }
    float radius() const { return radius_; }

private:
    GlVertexArray vao_;
    GlBuffer vertices_;
    GlBuffer indices_;
    GLsizei indexCount_ = 0;
    std::vector<MeshData::Part> parts_;
    glm::vec3 centre_{0.0f};
    float radius_ = 0.0f;
};

}  // namespace revline::render
