#include "game/driving/DestroyParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "platform/effects/ParticleSystem.h"

namespace revline {

void DestroyParticleSystem::Start() {
    // Without a particle system there is nothing to wait for; the object still goes, so stray
    // effect copies never pile up.
    const ParticleSystem* ps = gameObject().getComponent<ParticleSystem>();
    startCoroutine(removeWhenDone(ps ? ps->startLifetime + ps->duration : 0.0f));
}

Coroutine DestroyParticleSystem::removeWhenDone(float seconds) {
    co_await waitSeconds(seconds);
    engine().destroy(&gameObject());
}

}  // namespace revline

using revline::DestroyParticleSystem;
REVLINE_COMPONENT(DestroyParticleSystem)
