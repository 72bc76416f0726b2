/*
 * Turns the car's collision callbacks into sound and particles. OnCollisionEnter answers the first
 * hit, OnCollisionStay the grinding that follows, and OnCollisionExit stops the scrape sound.
 * Start looks on the same object for the audio source and rigid body if they were not assigned.
 */
#include "game/driving/DamageSound.h"

#include <glm/geometric.hpp>

#include "engine/core/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace revline {

void DamageSound::Start() {
    if (!source) source.reset(gameObject().getComponent<AudioSource>());
    if (!rigid) rigid.reset(gameObject().getComponent<Rigidbody>());
}

void DamageSound::OnCollisionEnter(const Collision& collision) {
    // The negated comparison also rejects a NaN speed, which a plain `<=` test would let through.
    // Exactly 1 m/s is still too slow.
    if (!(glm::length(collision.relativeVelocity) > kMinSpeed)) return;
    // An empty clip list would leave nothing to choose from: the hit is then silent.
    if (AudioSource* s = source.get(); s && !clips.empty()) {
        s->setClip(clips[static_cast<size_t>(engine().randomRange(0, static_cast<int>(clips.size())))]);
        s->Play();
    }
    if (UseParticles && Smoke && !collision.contacts.empty()) {
        const auto& c = collision.contacts.front();
        // A zero-length normal cannot be normalized, so straight up stands in for it. The smoke is
        // then turned from up onto the surface normal.
        const Vec3 normal = glm::length(c.normal) > 0 ? glm::normalize(c.normal) : kUp;
        engine().instantiate(*Smoke, c.point, rotationFromTo(kUp, normal));
    }
}

void DamageSound::OnCollisionStay(const Collision& collision) {
    if (!(glm::length(collision.relativeVelocity) > kMinSpeed) || !UseParticles) return;
    // Playing only when idle keeps repeated contact callbacks from restarting the clip; with
    // looping off, a clip that runs out is started again here while the grinding lasts.
    if (AudioSource* s = ScrapeSource.get(); s && !s->isPlaying()) {
        s->loop = false;
        s->Play();
    }
    if (!Sparks || collision.contacts.empty()) return;
    // The sparks' forward axis points against the car's motion.
    Quat rotation{1, 0, 0, 0};
    if (Rigidbody* body = rigid.get()) {
        const Vec3 v = body->velocity();
        // The car's own velocity can be near zero even though the relative speed passed the check,
        // as when something hits a parked car; the sparks then keep the identity rotation.
        if (glm::length(v) > 1e-4f) rotation = rotationFromTo(Vec3(0, 0, -1), glm::normalize(v));
    }
    if (!UseExpensiveEffect) {
        spark(collision.contacts.front().point, rotation);
        return;
    }
    // One spark effect per contact point: four contacts create four copies in a single call,
    // against one in the cheaper mode.
    for (const auto& c : collision.contacts) spark(c.point, rotation);
}

void DamageSound::spark(const Vec3& at, const Quat& rotation) { engine().instantiate(*Sparks, at, rotation); }

void DamageSound::OnCollisionExit(const Collision&) {
    if (AudioSource* s = ScrapeSource.get()) {
        s->loop = false;
        s->Stop();
    }
}

}  // namespace revline

using revline::DamageSound;
REVLINE_COMPONENT(DamageSound, field(&DamageSound::source, "source"), field(&DamageSound::clips, "clips"),
                  field(&DamageSound::UseParticles, "UseParticles"), field(&DamageSound::Smoke, "Smoke"),
                  field(&DamageSound::Sparks, "Sparks"), field(&DamageSound::rigid, "rigid"),
                  field(&DamageSound::ScrapeSource, "ScrapeSource"),
                  field(&DamageSound::UseExpensiveEffect, "UseExpensiveEffect"))
