#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace revline {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

// Euler angles in degrees, Y-up, Z-forward, applied Z then X then Y (yaw outermost).
Quat quatFromEuler(const Vec3& degrees);
Vec3 eulerFromQuat(const Quat& q);  // each component in [0, 360)
// Rotation that turns direction `from` into direction `to`.
Quat rotationFromTo(const Vec3& from, const Vec3& to);
// Rotation whose forward (+Z) is `forward` and whose up is as close to `up` as possible.
Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));

// The engine's text form of a vector: "(x, y, z)" with one decimal each.
std::string vectorText(const Vec3& v);
// Plain decimal form for log lines: 210, 2.5, 0.1 (shortest that round-trips a float).
std::string numberText(float v);
// A number written as text (scripts, generator texts): the whole text, and finite.
bool parseNumber(const std::string& s, double& out);

constexpr Vec3 kForward{0, 0, 1};
constexpr Vec3 kUp{0, 1, 0};
constexpr Vec3 kRight{1, 0, 0};

}  // namespace revline
