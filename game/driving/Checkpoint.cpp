/*
 * Reports the player's passage through a gate to the LapTimer on the parent object, and swaps the
 * banner's material when told whether this gate is next.
 */
#include "game/driving/Checkpoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/driving/LapTimer.h"

namespace revline {

void Checkpoint::highlight(bool next) {
    MeshRenderer* r = banner.get();
    const std::shared_ptr<Material>& m = next ? litMaterial : dimMaterial;
    // A state without a material leaves the banner as it is, so with no dimMaterial a lit banner
    // stays lit.
    if (!r || !m || r->materials().empty() || r->materials().front() == m) return;
    r->setMaterial(0, m);
}

void Checkpoint::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag() != "Player") return;
    // Looks at the direct parent only; a gate nested deeper reports to no timer.
    Transform* course = transform().parent();
    LapTimer* timer = course ? course->gameObject().getComponent<LapTimer>() : nullptr;
    // A switched-off timer (during a race) counts nothing.
    if (timer && timer->enabled()) timer->gatePassed(order, other.gameObject());
}

}  // namespace revline

using revline::Checkpoint;
REVLINE_COMPONENT(Checkpoint, field(&Checkpoint::order, "order"), field(&Checkpoint::banner, "banner"),
                  field(&Checkpoint::litMaterial, "litMaterial"), field(&Checkpoint::dimMaterial, "dimMaterial"))
