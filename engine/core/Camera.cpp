#include "engine/core/Camera.h"

#include "engine/core/Reflection.h"

using namespace revline;

REVLINE_ENUM(LightType, {"directional", LightType::Directional}, {"point", LightType::Point}, {"spot", LightType::Spot})

REVLINE_COMPONENT(Camera, field(&Camera::fieldOfView, "fieldOfView"), field(&Camera::orthographic, "orthographic"),
                  field(&Camera::orthographicSize, "orthographicSize"), field(&Camera::depth, "depth"),
                  field(&Camera::nearClip, "nearClip"), field(&Camera::farClip, "farClip"),
                  field(&Camera::targetTexture, "targetTexture"), field(&Camera::viewport, "viewport"),
                  field(&Camera::background, "background"))
REVLINE_COMPONENT(Light, field(&Light::type, "lightType"), field(&Light::color, "color"),
                  field(&Light::intensity, "intensity"), field(&Light::range, "range"),
                  field(&Light::spotAngle, "spotAngle"))
REVLINE_COMPONENT(MeshFilter, field(&MeshFilter::mesh, "mesh"))
REVLINE_COMPONENT(MeshRenderer, field(&MeshRenderer::materials, "materials"),
                  field(&MeshRenderer::castShadows, "castShadows"))
REVLINE_COMPONENT(Canvas, field(&Canvas::sortingOrder, "sortingOrder"))
