#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/physics/PhysicsShape.h"

namespace revline::physics {

// Collision shapes for the engine's built-in meshes at unit scale, as MeshFilter names them:
// box (1 m cube), sphere (0.5 m radius), capsule (0.5 m radius, 2 m tall), cylinder (0.5 m radius,
// 2 m tall), plane (10 m square facing +Y). Empty for any other name.
std::optional<ShapeDesc> primitiveMeshShape(const std::string& mesh, const glm::vec3& scale, bool dynamic);

}  // namespace revline::physics
