/*
 * Converts between Euler angles, quaternions and directions, and between numbers and text.
 * quatFromEuler and eulerFromQuat share one rotation order, so a change to one must be matched in
 * the other. The functions that build a rotation from directions return the identity when a
 * direction is too short to normalize.
 */
#include "engine/core/Math.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace revline {

Quat quatFromEuler(const Vec3& d) {
    const Vec3 r = glm::radians(d);
    if (r.x == 0 && r.z == 0) {
        // A turn about the vertical alone (spinning pick-ups, every frame): the same quaternion as
        // the full product, zeros included (+0 makes a -0 what the product gives).
        const Quat q = glm::angleAxis(r.y, Vec3(0, 1, 0));
        return Quat(q.w + 0.0f, q.x + 0.0f, q.y + 0.0f, q.z + 0.0f);
    }
    const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return qy * qx * qz;
}

static float wrap360(float a) {
    a = std::fmod(a, 360.0f);
    // fmod keeps the sign, so -90 becomes 270. A tiny negative such as -0.00001 would land at
    // almost 360, so the next line snaps it to 0.
    if (a < 0) a += 360.0f;
    if (a >= 359.9999f) a = 0.0f;
    return a;
}

Vec3 eulerFromQuat(const Quat& qin) {
    const Quat q = glm::normalize(qin);
    // Matrix of R = Ry * Rx * Rz; m[col][row].
    const glm::mat3 m = glm::mat3_cast(q);
    const float sx = -m[2][1];  // row 1, col 2
    float x, y, z;
    // With x near 90 or -90 degrees, y and z turn about the same axis, so the other branch gives
    // the whole turn to y.
    if (std::fabs(sx) < 0.99999f) {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

Quat rotationFromTo(const Vec3& from, const Vec3& to) {
    const float lf = glm::length(from), lt = glm::length(to);
    if (lf < 1e-6f || lt < 1e-6f) return Quat(1, 0, 0, 0);
    const Vec3 a = from / lf, b = to / lt;
    const float c = glm::dot(a, b);
    // Opposite directions have no usable cross product. Any axis perpendicular to a gives the half
    // turn; the second try covers a lying along X.
    if (c < -0.999999f) {
        Vec3 axis = glm::cross(Vec3(1, 0, 0), a);
        if (glm::length(axis) < 1e-4f) axis = glm::cross(Vec3(0, 1, 0), a);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const Vec3 axis = glm::cross(a, b);
    // s is twice the cosine of the half angle: for perpendicular directions c is 0, s is 1.414 and
    // w is 0.707.
    const float s = std::sqrt((1 + c) * 2);
    return glm::normalize(Quat(s * 0.5f, axis.x / s, axis.y / s, axis.z / s));
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    if (glm::length(forward) < 1e-6f) return Quat(1, 0, 0, 0);
    const Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    // An up parallel to forward leaves no right vector. X, then Z, stands in for it, and f cannot
    // be parallel to both.
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(1, 0, 0), f);
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, 1), f);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

std::string vectorText(const Vec3& v) {
    char buf[96];
    auto fix = [](float f) { return std::fabs(f) < 0.05f ? 0.0f : f; };  // no "-0.0"
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", fix(v.x), fix(v.y), fix(v.z));
    return buf;
}

bool parseNumber(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        // stod stops at the first character it cannot use, so "12abc" fails on the length. out may
        // have changed even when the result is false.
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

std::string numberText(float v) {
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e9f) {
        return std::to_string(static_cast<long long>(v));
    }
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

}  // namespace revline
