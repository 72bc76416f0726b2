#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace revline {

class Camera;

// Keeps a flat marker (face on its local up side) turned towards a camera.
class FaceCamera : public Component {
public:
    Ref<Camera> camera;

    void LateUpdate() override;
};

}  // namespace revline
