#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace revline {

// Holding B looks through the front camera; letting go goes back to the back camera.
class CameraController : public Component {
public:
    Ref<GameObject> BackCamera;
    Ref<GameObject> FrontCamera;

    void Update() override;
};

}  // namespace revline
