#include "engine/core/MeshFilter.h"

#include "engine/core/Reflection.h"

using namespace revline;

REVLINE_COMPONENT(MeshFilter, field(&MeshFilter::mesh, "mesh"))
