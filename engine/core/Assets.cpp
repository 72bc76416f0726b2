/*
 * Sets a material's textures, raising the revision even when nothing changes, and looks them up,
 * giving nullptr for unset properties.
 */
#include "engine/core/Assets.h"

namespace revline {

void Material::setTexture(const std::string& property, std::shared_ptr<Texture> t) {
    textures[property] = std::move(t);
    ++revision_;
}

std::shared_ptr<Texture> Material::texture(const std::string& property) const {
    auto it = textures.find(property);
    return it == textures.end() ? nullptr : it->second;
}

}  // namespace revline
