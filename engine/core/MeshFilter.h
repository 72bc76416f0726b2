#pragma once
#include <string>

#include "engine/core/Component.h"

namespace revline {

class MeshFilter : public Component {
public:
    // box, sphere, cylinder, plane, capsule, or a generated/file mesh
    const std::string& mesh() const { return mesh_; }
    void setMesh(std::string mesh);

private:
    std::string mesh_ = "box";
};

}  // namespace revline
