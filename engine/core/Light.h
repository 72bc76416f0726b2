/*
 * Holds the plain settings of a light component, which starts out as a white point light.
 */
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace revline {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
public:
    LightType type = LightType::Point;
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;
};

}  // namespace revline
