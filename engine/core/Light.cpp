/*
 * Gives the LightType values their text names and lists the Light fields under the names
 * reflection uses.
 */
#include "engine/core/Light.h"

#include "engine/core/Reflection.h"

using namespace revline;

REVLINE_ENUM(LightType, {"directional", LightType::Directional}, {"point", LightType::Point}, {"spot", LightType::Spot})

REVLINE_COMPONENT(Light, field(&Light::type, "lightType"), field(&Light::color, "color"),
                  field(&Light::intensity, "intensity"), field(&Light::range, "range"),
                  field(&Light::spotAngle, "spotAngle"))
