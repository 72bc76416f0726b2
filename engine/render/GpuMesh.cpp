/*
 * Puts a mesh into two GL buffers behind one vertex array and keeps the index count, parts and
 * bounding sphere on the CPU side. The constructor records the attribute layout once and then
 * calls upload(), which can run again to replace the contents, because the layout refers to the
 * buffer names and not to their storage.
 */
#include "engine/render/GpuMesh.h"

#include <cstddef>

namespace revline::render {

GpuMesh::GpuMesh(const MeshData& data)
    : vao_(GlVertexArray::create()), vertices_(GlBuffer::create()), indices_(GlBuffer::create()) {
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
    // The vertex array remembers this binding, so upload() reaches the index buffer by binding
    // vao_ alone; GL_ARRAY_BUFFER is not remembered and is bound again there.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.get());
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    upload(data);
}

void GpuMesh::upload(const MeshData& data) {
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    indexCount_ = static_cast<GLsizei>(data.indices.size());
    parts_.clear();
    // A part that runs past the indices becomes an empty one instead of being dropped, so the
    // parts after it keep their index.
    for (const MeshData::Part& p : data.parts)
        parts_.push_back(p.first + p.count <= data.indices.size() ? p : MeshData::Part{0, 0});
    if (parts_.empty()) parts_.push_back({0, static_cast<std::uint32_t>(data.indices.size())});
    const glm::vec3 lo = data.boundsMin();
    const glm::vec3 hi = data.boundsMax();
    centre_ = (lo + hi) * 0.5f;
    // Half the box diagonal: sides of 2, 2 and 1 give a diagonal of 3 and a radius of 1.5.
    radius_ = glm::length(hi - lo) * 0.5f;
}

}  // namespace revline::render
