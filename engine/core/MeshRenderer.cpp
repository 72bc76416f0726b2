#include "engine/core/MeshRenderer.h"

#include "engine/core/Reflection.h"

using namespace revline;

REVLINE_COMPONENT(MeshRenderer, field(&MeshRenderer::materials, "materials"),
                  field(&MeshRenderer::castShadows, "castShadows"))
