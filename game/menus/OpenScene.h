#pragma once
// Loads a scene by name from a UI event, or when something enters this object's trigger volume
// (only with OnTrigger set).
#include <string>

#include "engine/core/Component.h"

namespace revline {

class OpenScene : public Component {
public:
    std::string Scene;
    bool OnTrigger = false;

    void openScene(std::string scene);

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace revline
