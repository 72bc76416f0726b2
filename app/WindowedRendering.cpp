#include "app/WindowedRendering.h"

#include "engine/render/RenderInstall.h"
#include "engine/render/RenderSystem.h"
#include "platform/effects/ParticleSystem.h"

namespace revline {

bool installRendering(Engine& engine, const AppOptions& options, std::string& error)
{
    render::installUiEvents(engine);
    if (!options.headless || !options.render) return true;
    if (!render::installOffscreenRendering(engine, error)) return false;
    connectParticles(*engine.system<render::RenderSystem>());
    return true;
}

void connectParticles(render::RenderSystem& render)
{
    render.frameBuilder().setParticleSource([](const Engine& engine, std::vector<render::ParticleBatch>& out) {
        for (const ParticleSystem* system : engine.findObjectsOfType<ParticleSystem>()) {
            if (system->particles().empty()) continue;
            render::ParticleBatch batch;
            // Bright systems (flames, sparks) glow additively; dull ones (smoke, dust) blend.
            const Color& c = system->color;
            batch.additive = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b > 0.6f;
            batch.particles.reserve(system->particles().size());
            for (const ParticleSystem::Particle& p : system->particles())
                batch.particles.push_back({p.position, p.size, {p.color.r, p.color.g, p.color.b, p.color.a}});
            out.push_back(std::move(batch));
        }
    });
}

} // namespace revline
