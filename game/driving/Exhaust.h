#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace revline {

class AudioSource;
class ParticleSystem;

// Exhaust flames and a pop at every gear change; the car's controller calls EmitFlame().
class Exhaust : public Component {
public:
    std::vector<Ref<ParticleSystem>> Exhausts;
    Ref<AudioSource> source;  // always the one on this object, taken when first activated

    void Start() override;
    void EmitFlame();
};

}  // namespace revline
