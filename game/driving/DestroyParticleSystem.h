#pragma once
#include "engine/core/Component.h"

namespace revline {

// Removes an effect object once its particle system is over: start lifetime + duration of game time.
class DestroyParticleSystem : public Component {
public:
    void Start() override;

private:
    Coroutine removeWhenDone(float seconds);
};

}  // namespace revline
