#pragma once

namespace revline {

namespace render {
class RenderSystem;
}

// Feeds the live particles of every playing ParticleSystem to the renderer each frame.
void connectParticles(render::RenderSystem& render);

}  // namespace revline
