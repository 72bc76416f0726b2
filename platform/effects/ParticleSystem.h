#pragma once
// CPU particles simulated in game time after the frame's updates. Deterministic: the same play
// at the same frame times gives the same particles. A non-looping system emits for `duration`
// and plays for duration + startLifetime, until its last particles have lived out their life.
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace revline {

class ParticleSystem : public Component {
public:
    struct Particle {
        Vec3 position;  // world space
        Vec3 velocity;
        float size = 0;
        Color color;  // fades out over the particle's life
        float age = 0;  // seconds of game time
        float lifetime = 0;
    };

    float duration = 1;
    float startLifetime = 1;
    bool loop = false;
    bool playOnAwake = true;  // plays when first activated
    float emissionRate = 10;  // particles per second while emitting
    int burst = 0;  // particles emitted at once on Play
    Color color;
    float startSize = 0.3f;
    float startSpeed = 1;  // along the object's up axis, spread in a cone
    float gravity = 0;  // multiples of 9.81 m/s² pulling down
    int maxParticles = 1000;

    // Starts (or restarts) emission now; live particles carry on.
    void Play();
    // Stops emitting; live particles carry on until they die.
    void Stop();
    void Clear();
    bool isPlaying() const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    void Start() override;
    void LateUpdate() override;

    static constexpr float kConeDegrees = 25;
    // Limits for scene data: emissionRate 0 to kMaxEmissionRate, burst and maxParticles 0 to
    // kMaxParticles. Every particle is simulated on the CPU each frame.
    static constexpr float kMaxEmissionRate = 10000;
    static constexpr int kMaxParticles = 10000;

private:
    void simulate(double now);
    void emit(double emitTime, double now);
    float random01();

    std::vector<Particle> particles_;
    double playStart_ = 0;
    double simulatedTo_ = 0;
    long emitted_ = 0;  // rate-driven particles since Play
    bool playing_ = false;
    bool emitting_ = false;
    bool everPlayed_ = false;
    uint32_t rng_ = 0;
};

}  // namespace revline
