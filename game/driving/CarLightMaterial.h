#pragma once
#include <memory>

namespace revline {

class Material;
class MeshRenderer;

// Puts the lamp material for the lights' state into one slot of the body's own material list.
// An empty renderer or a slot outside the list changes nothing.
void applyCarLightMaterial(MeshRenderer* body, int slot, bool lightsOn, const std::shared_ptr<Material>& on,
                           const std::shared_ptr<Material>& off);

}  // namespace revline
