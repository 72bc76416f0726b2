#pragma once

// Built-in shapes, centred on the origin, Y up, counter-clockwise front faces:
//   box       1 x 1 x 1
//   sphere    diameter 1
//   cylinder  diameter 1, height 2 (y from -1 to 1)
//   capsule   diameter 1, height 2 overall
//   plane     10 x 10 on XZ, facing +Y
//   quad      1 x 1 on XY, facing +Z
// These match the default collider sizes, so a unit-scaled object looks the size it collides.

#include <functional>
#include <optional>
#include <string_view>

#include "engine/render/MeshData.h"

namespace revline::render::primitives {

MeshData box();
MeshData sphere(int segments = 24, int rings = 16);
MeshData cylinder(int segments = 24);
MeshData capsule(int segments = 24, int rings = 8);
MeshData plane(int subdivisions = 1);
MeshData quad();

// A grid of `cellsX` x `cellsZ` cells, `size` wide on XZ, centred; height(u, v) with u, v in 0..1.
// UVs run 0..1 over the whole field.
MeshData heightField(int cellsX, int cellsZ, glm::vec2 size, const std::function<float(float, float)>& height);

// The primitive with this built-in name, if it is one.
std::optional<MeshData> byName(std::string_view name);

}  // namespace revline::render::primitives
