#pragma once
// A button that loads a scene behind the progress overlay. It hides itself the moment it is
// pressed, so it cannot be pressed twice while the scene loads.
#include <string>

#include "engine/core/Component.h"

namespace revline {

class LoadSceneButton : public Component {
public:
    std::string sceneToLoad;

    void LoadScene();
    // Loads `scene` behind the progress overlay, or straight away (with a warning) without one.
    static void load(Component& from, const std::string& scene);

    void Awake() override;
    void OnDestroy() override;

private:
    int handler_ = 0;
};

}  // namespace revline
