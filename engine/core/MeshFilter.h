#pragma once
#include <string>

#include "engine/core/Component.h"

namespace revline {

class MeshFilter : public Component {
public:
    std::string mesh = "box";  // box, sphere, cylinder, plane, capsule, or a generated/file mesh
};

}  // namespace revline
