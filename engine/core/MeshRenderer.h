#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace revline {

class MeshRenderer : public Component {
public:
    // The renderer's own material list; shared materials are the same objects as the scene's.
    const std::vector<std::shared_ptr<Material>>& materials() const { return materials_; }
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void setMaterials(std::vector<std::shared_ptr<Material>> materials);
    // Material `index`, where the list has one.
    void setMaterial(std::size_t index, std::shared_ptr<Material> material);
    bool castShadows() const { return castShadows_; }
    void setCastShadows(bool cast);

private:
    void changed();

    std::vector<std::shared_ptr<Material>> materials_;
    bool castShadows_ = true;
};

// Changes whenever a MeshFilter's mesh or a MeshRenderer's materials or shadow casting is set, so
// what keeps a copy of them (the renderer's list) reads them again only then.
struct MeshValuesVersion {
    std::uint64_t value = 0;
};

}  // namespace revline
