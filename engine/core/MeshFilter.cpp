/*
 * Stores a filter's mesh name and bumps the shared version counter, so holders of copied mesh
 * values know to read them again.
 */
#include "engine/core/MeshFilter.h"

#include "engine/core/Engine.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Reflection.h"

using namespace revline;

void MeshFilter::setMesh(std::string mesh) {
    mesh_ = std::move(mesh);
    ++engine().shared<MeshValuesVersion>().value;
}

REVLINE_COMPONENT(MeshFilter, prop<MeshFilter>("mesh", &MeshFilter::mesh, &MeshFilter::setMesh))
