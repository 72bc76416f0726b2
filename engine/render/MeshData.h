#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace revline::render {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};  // multiplies the material colour; lets one mesh carry several tints
};

// A triangle list on the CPU. Content builds cars, buildings and terrain by appending transformed
// primitives into one of these and uploading the result once.
class MeshData {
public:
    // A run of the index list drawn with one material: part i takes the object's material i.
    struct Part {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
        friend bool operator==(const Part&, const Part&) = default;
    };

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    // Empty: one part, the whole index list.
    std::vector<Part> parts;

    // Appends `other` moved by `transform`; normals follow the inverse transpose so scaled parts
    // stay lit right. The result is one part.
    void append(const MeshData& other, const glm::mat4& transform = glm::mat4(1.0f),
                const glm::vec4& tint = glm::vec4(1.0f));
    void recomputeNormals();
    bool empty() const { return indices.empty(); }
    // Axis-aligned bounds of the vertices; both zero when empty.
    glm::vec3 boundsMin() const;
    glm::vec3 boundsMax() const;
};

}  // namespace revline::render
