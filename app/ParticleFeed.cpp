#include "app/ParticleFeed.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/render/RenderSystem.h"
#include "platform/effects/ParticleSystem.h"

namespace revline {
namespace {

constexpr std::size_t kMostDrawn = 20000;

}  // namespace

void connectParticles(render::RenderSystem& render) {
    render.frameBuilder().setParticleSource([&render](const Engine& engine, std::vector<render::ParticleBatch>& out) {
        const std::vector<ParticleSystem*> systems = engine.findObjectsOfType<ParticleSystem>();
        std::size_t live = 0;
        for (const ParticleSystem* system : systems) live += system->particles().size();
        // However many systems a scene holds, a frame draws a bounded number of particles: half a
        // million overlapping quads would take a software rasterizer gigabytes and seconds a frame.
        const float density = std::min(render.graphics().particleDensity,
                                       live > kMostDrawn ? static_cast<float>(kMostDrawn) / live : 1.0f);
        // Lower quality draws a steady share of each effect, a little more opaque to make up.
        const float alpha = std::min(1.0f / std::sqrt(density), 2.0f);
        const auto drawn = [density](const ParticleSystem::Particle& p) {
            if (density >= 1.0f || (p.velocity.x == 0.0f && p.velocity.z == 0.0f)) return true;
            // The sideways speed is random per particle and never changes: a stable choice.
            std::uint32_t a = 0;
            std::uint32_t b = 0;
            std::memcpy(&a, &p.velocity.x, sizeof a);
            std::memcpy(&b, &p.velocity.z, sizeof b);
            std::uint32_t h = a * 0x9e3779b1u ^ (b + 0x7f4a7c15u) * 0x85ebca6bu;
            h ^= h >> 15;
            return static_cast<float>(h & 0xffffu) < density * 65536.0f;
        };
        std::size_t shown = 0;  // the bound holds even for particles the thinning always keeps
        for (const ParticleSystem* system : systems) {
            if (system->particles().empty()) continue;
            render::ParticleBatch batch;
            // Bright systems (flames, sparks) glow additively; dull ones (smoke, dust) blend.
            const Color& c = system->color;
            batch.additive = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b > 0.6f;
            batch.particles.reserve(system->particles().size());
            for (const ParticleSystem::Particle& p : system->particles())
                if (drawn(p) && shown++ < kMostDrawn)
                    batch.particles.push_back(
                        {p.position, p.size, {p.color.r, p.color.g, p.color.b, std::min(p.color.a * alpha, 1.0f)}});
            out.push_back(std::move(batch));
        }
    });
}

}  // namespace revline
