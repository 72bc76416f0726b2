#pragma once
// Engine systems behind the platform services: the progress scene loader's frame steps and the
// web opener's child reaping. Tween moves and particle systems need no system.

namespace revline {

class Engine;

void installPlatformServices(Engine& engine);

}  // namespace revline
