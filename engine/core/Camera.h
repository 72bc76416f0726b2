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

enum class LightType { Directional, Point, Spot };

class Light : public Component {
public:
    LightType type = LightType::Point;
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;
};

class MeshFilter : public Component {
public:
    std::string mesh = "box";  // box, sphere, cylinder, plane, capsule, or a generated/file mesh
};

class MeshRenderer : public Component {
public:
    // The renderer's own material list; shared materials are the same objects as the scene's.
    std::vector<std::shared_ptr<Material>> materials;
    bool castShadows = true;
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials; }
};

// Groups UI drawn on top of the 3D view; higher sortingOrder draws later (on top). Overlays such
// as the loading screen and the advert use a high order.
class Canvas : public Component {
public:
    int sortingOrder = 0;
};

}  // namespace revline
