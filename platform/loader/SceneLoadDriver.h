#pragma once
#include "engine/core/Engine.h"

namespace revline {

// Steps the progress scene loader once a frame, after LateUpdate: entering a scene there never
// pulls objects from under a component loop.
class SceneLoadDriver : public EngineSystem {
public:
    explicit SceneLoadDriver(Engine& engine) : engine_(engine) {}
    void afterUpdate() override;

    // Adds the driver to the engine unless it has one.
    static void install(Engine& engine);

private:
    Engine& engine_;
};

}  // namespace revline
