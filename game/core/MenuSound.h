#pragma once
// Click sounds for menus: plays one clip of its list on request, unless one is still playing.
#include <memory>
#include <vector>

#include "engine/core/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace revline {

class MenuSound : public Component {
public:
    std::vector<std::shared_ptr<AudioClip>> Sounds;
    Ref<AudioSource> Source;

    // A request while a sound plays is dropped; an index outside Sounds plays nothing.
    void MakeSound(int i);
};

}  // namespace revline
