#pragma once
#include <memory>

#include "engine/core/Assets.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace revline {

class Camera : public Component {
public:
    float fieldOfView = 60;
    bool orthographic = false;
    float orthographicSize = 5;
    float depth = 0;
    float nearClip = 0.3f;
    float farClip = 1000;
    std::shared_ptr<Texture> targetTexture;  // "rt:NAME": draws into that texture instead of the screen
    Vec4 viewport{0, 0, 1, 1};  // normalised x, y, width, height
    Color background{0.45f, 0.62f, 0.85f, 1};
};

}  // namespace revline
