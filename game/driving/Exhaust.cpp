/*
 * Plays every exhaust particle system and then the object's own sound on each EmitFlame call;
 * Start looks that sound up, replacing a `source` filled in beforehand, and a missing flame or
 * sound is skipped.
 */
#include "game/driving/Exhaust.h"

#include "engine/core/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "platform/effects/ParticleSystem.h"

namespace revline {

void Exhaust::Start() { source.reset(gameObject().getComponent<AudioSource>()); }

void Exhaust::EmitFlame() {
    for (auto& flame : Exhausts)
        if (flame) flame->Play();
    if (AudioSource* s = source.get()) s->Play();
}

}  // namespace revline

using revline::Exhaust;
REVLINE_COMPONENT(Exhaust, field(&Exhaust::Exhausts, "Exhausts"), field(&Exhaust::source, "source"),
                  op("EmitFlame", &Exhaust::EmitFlame))
