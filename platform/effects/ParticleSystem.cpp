/*
 * Emits, moves and retires particles from game time. Play fixes playStart_ and resets the count in
 * emitted_; each LateUpdate then ages the live particles, drops the dead, and emits however many
 * the time since playStart_ calls for beyond that count. Working from a total rather than frame by
 * frame keeps the rate exact at any frame length. playing_ outlasts emitting_ by one lifetime in a
 * system that does not loop.
 */
#include "platform/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace revline {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kGravity = 9.81f;
// End-of-play checks against float frame times summed in double.
constexpr double kSlack = 1e-6;

// The result is never 0, because random01's shifts and xors would turn 0 into 0 for ever and rng_
// uses 0 to mean unseeded.
uint32_t seedFrom(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h ? h : 1u;
}
}  // namespace

// Seeds itself from the object's name on first use, so equal names give equal sequences. Play does
// not seed again: a second play carries on the sequence. The top 24 bits fit a float exactly,
// which keeps the result below 1.
float ParticleSystem::random01() {
    if (!rng_) rng_ = seedFrom(gameObject().name);
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Play() {
    const double now = time().time;
    // With live particles the old time must stay, or they would miss the time since the last
    // simulate.
    if (particles_.empty()) simulatedTo_ = now;
    playStart_ = now;
    emitted_ = 0;
    playing_ = true;
    emitting_ = true;
    everPlayed_ = true;
    // Burst particles are not counted in emitted_, so the steady rate is unaffected, but emit
    // still holds them to maxParticles.
    for (int i = 0; i < burst; ++i) emit(now, now);
}

// isPlaying turns false at once, while LateUpdate goes on ageing the remaining particles.
void ParticleSystem::Stop() {
    playing_ = false;
    emitting_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

bool ParticleSystem::isPlaying() const {
    if (!playing_) return false;
    return loop || time().time - playStart_ < static_cast<double>(duration) + startLifetime - kSlack;
}

void ParticleSystem::Start() {
    // A Play called before Start is not restarted here.
    if (playOnAwake && !everPlayed_) Play();
}

void ParticleSystem::LateUpdate() { simulate(time().time); }

void ParticleSystem::simulate(double now) {
    const float dt = static_cast<float>(std::max(0.0, now - simulatedTo_));
    simulatedTo_ = now;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * kGravity * dt;
        p.position += p.velocity * dt;
        p.color.a = color.a * std::max(0.0f, 1 - p.age / p.lifetime);
    }
    // The dead go before anything is emitted, so their places are free in the same frame.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime - 1e-6f; });

    if (emitting_) {
        const double elapsed = now - playStart_;
        // A frame that overshoots still emits what was due by the end: with duration 1 and rate
        // 10, a frame at 1.3 s counts 10 particles, not 13.
        const double emitUntil = loop ? elapsed : std::min<double>(elapsed, duration);
        if (emissionRate > 0) {
            const double rate = emissionRate;
            const long due = static_cast<long>(std::min(std::floor(emitUntil * rate + kSlack), 1e15));
            // Particles already dead by now, or with no room left, are passed over without a step
            // each, so no rate can stall a frame.
            const double lastDead = std::floor((now - playStart_ - static_cast<double>(startLifetime)) * rate) - 1;
            if (lastDead > static_cast<double>(emitted_))
                emitted_ = std::min(due, static_cast<long>(std::min(lastDead, 1e15)));
            // Each is emitted at its own moment, not the frame's: at rate 10, a first frame at
            // 0.25 s makes two, aged 0.15 s and 0.05 s.
            for (; emitted_ < due && particleCount() < maxParticles; ++emitted_)
                emit(playStart_ + static_cast<double>(emitted_ + 1) / rate, now);
            // Particles that found no room count as emitted; otherwise they would all burst out
            // once places came free.
            emitted_ = std::max(emitted_, due);
        }
        if (!loop && elapsed >= duration - kSlack) emitting_ = false;
    }
    if (playing_ && !loop && now - playStart_ >= static_cast<double>(duration) + startLifetime - kSlack) {
        playing_ = false;
        particles_.clear();
    }
}

void ParticleSystem::emit(double emitTime, double now) {
    if (static_cast<int>(particles_.size()) >= maxParticles || startLifetime <= 0) return;
    const float age = static_cast<float>(std::max(0.0, now - emitTime));
    if (age >= startLifetime) return;
    // A direction inside a cone around the object's up axis.
    const float spread = kConeDegrees * kPi / 180 * std::sqrt(random01());
    const float around = 2 * kPi * random01();
    const Vec3 local{std::sin(spread) * std::cos(around), std::cos(spread), std::sin(spread) * std::sin(around)};
    Particle p;
    // Velocity and position are in world space, so moving the object later does not drag live
    // particles along.
    p.velocity = transform().rotation() * local * startSpeed;
    p.position = transform().position() + p.velocity * age;
    p.velocity.y -= gravity * kGravity * age;
    p.size = startSize;
    p.color = color;
    p.color.a = color.a * (1 - age / startLifetime);
    p.age = age;
    p.lifetime = startLifetime;
    particles_.push_back(p);
}

REVLINE_COMPONENT(ParticleSystem, field(&ParticleSystem::duration, "duration"),
                  field(&ParticleSystem::startLifetime, "startLifetime"), field(&ParticleSystem::loop, "loop"),
                  field(&ParticleSystem::playOnAwake, "playOnAwake"),
                  field(&ParticleSystem::emissionRate, "emissionRate").within(0, ParticleSystem::kMaxEmissionRate),
                  field(&ParticleSystem::burst, "burst").within(0, ParticleSystem::kMaxParticles),
                  field(&ParticleSystem::color, "color"), field(&ParticleSystem::startSize, "startSize"),
                  field(&ParticleSystem::startSpeed, "startSpeed"), field(&ParticleSystem::gravity, "gravity"),
                  field(&ParticleSystem::maxParticles, "maxParticles").within(0, ParticleSystem::kMaxParticles),
                  op("Play", &ParticleSystem::Play), op("Stop", &ParticleSystem::Stop),
                  op("Clear", &ParticleSystem::Clear))

}  // namespace revline
