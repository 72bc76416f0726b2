#pragma once
// The neon under a car: a soft spot of light on the ground (`Decal`, a see-through glowing
// material) and a lamp that lights the ground and the body from below (`Glow`). Both take the
// colour the tuning puts on `NeonMaterial` (its "_ShadowTex", a "color:#RRGGBB" texture), so
// whatever sets the neon colour, the glow follows.
#include <memory>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace revline {

class Light;

class NeonGlow : public Component {
public:
    std::shared_ptr<Material> NeonMaterial;
    std::shared_ptr<Material> Decal;
    Ref<Light> Glow;

    void LateUpdate() override;

private:
    std::string shown_;
};

}  // namespace revline
