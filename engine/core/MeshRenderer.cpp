/*
 * Changes a renderer's materials and shadow flag, bumping the shared version counter after each
 * stored change so that copies kept elsewhere are read again.
 */
#include "engine/core/MeshRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"

using namespace revline;

void MeshRenderer::changed() { ++engine().shared<MeshValuesVersion>().value; }

void MeshRenderer::setMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    changed();
}

void MeshRenderer::setMaterial(std::size_t index, std::shared_ptr<Material> material) {
    // An index past the end is ignored, and the counter stays put because nothing changed.
    if (index >= materials_.size()) return;
    materials_[index] = std::move(material);
    changed();
}

void MeshRenderer::setCastShadows(bool cast) {
    castShadows_ = cast;
    changed();
}

REVLINE_COMPONENT(MeshRenderer, prop<MeshRenderer>("materials", &MeshRenderer::materials, &MeshRenderer::setMaterials),
                  prop<MeshRenderer>("castShadows", &MeshRenderer::castShadows, &MeshRenderer::setCastShadows))
