#pragma once
// A button target that loads a scene straight away, without the progress overlay.
#include <string>

#include "engine/core/Component.h"

namespace revline {

class RaceSelect : public Component {
public:
    std::string SceneToLoad;

    void LoadScene();
};

}  // namespace revline
