/*
 * Registers the camera's fields by name for reflection. The values are plain data here; the
 * engine's frame reads depth and targetTexture to choose where sound is heard from.
 */
#include "engine/core/Camera.h"

#include "engine/core/Reflection.h"

using namespace revline;

REVLINE_COMPONENT(Camera, field(&Camera::fieldOfView, "fieldOfView"), field(&Camera::orthographic, "orthographic"),
                  field(&Camera::orthographicSize, "orthographicSize"), field(&Camera::depth, "depth"),
                  field(&Camera::nearClip, "nearClip"), field(&Camera::farClip, "farClip"),
                  field(&Camera::targetTexture, "targetTexture"), field(&Camera::viewport, "viewport"),
                  field(&Camera::background, "background"))
