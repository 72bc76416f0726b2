#pragma once
#include "engine/core/Engine.h"

namespace revline {

// Collects finished xdg-open children once a frame so none lingers as a zombie.
class WebOpenerReaper : public EngineSystem {
public:
    explicit WebOpenerReaper(Engine& engine) : engine_(engine) {}
    void afterUpdate() override;

private:
    Engine& engine_;
};

}  // namespace revline
