#pragma once
#include <memory>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace revline {

class MeshRenderer : public Component {
public:
    // The renderer's own material list; shared materials are the same objects as the scene's.
    std::vector<std::shared_ptr<Material>> materials;
    bool castShadows = true;
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials; }
};

}  // namespace revline
