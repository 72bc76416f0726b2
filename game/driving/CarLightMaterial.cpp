#include "game/driving/CarLightMaterial.h"

#include "engine/core/MeshRenderer.h"

namespace revline {

void applyCarLightMaterial(MeshRenderer* body, int slot, bool lightsOn, const std::shared_ptr<Material>& on,
                           const std::shared_ptr<Material>& off) {
    if (!body) return;
    if (slot < 0 || slot >= static_cast<int>(body->sharedMaterials().size())) return;
    auto list = body->materials();
    // The replaced material goes with the list's last reference to it.
    list[static_cast<size_t>(slot)] = lightsOn ? on : off;
    body->setMaterials(std::move(list));
}

}  // namespace revline
