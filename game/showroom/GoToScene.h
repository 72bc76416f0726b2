#pragma once
#include <string>

#include "engine/core/AudioSource.h"
#include "engine/core/Component.h"

namespace revline {

// A button's way out of a showroom screen: loads `sceneName` at the end of the frame.
class GoToScene : public Component {
public:
    std::string sceneName;
    Ref<AudioSource> buttonSound;

    void go();
};

}  // namespace revline
