/*
 * Produces terrain heights on a square grid and serves them in two ways: shapeAt() wraps a scaled
 * field from grid() for collision, while heightAt() answers point queries in the unscaled frame.
 * Both read through sample(), which chooses between stored heights, flat ground and noise, so they
 * agree on the surface. grid() keeps the last field together with copies of the inputs that made
 * it, and builds a new one once an input differs.
 */
#include "engine/physics/TerrainCollider.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Reflection.h"

namespace revline {

namespace {

// Keeps the low 24 bits because a float holds each such integer exactly, which gives 0 to 1 with
// both ends reachable.
float hash01(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return float(h & 0xffffffu) / float(0xffffff);
}

// Smooth value noise: two octaves of blended lattice values.
float hills(float u, float v, int seed) {
    float total = 0, weight = 0, amplitude = 1, frequency = 4;
    for (int octave = 0; octave < 2; ++octave) {
        const float x = u * frequency, y = v * frequency;
        const auto x0 = std::uint32_t(std::floor(x)), y0 = std::uint32_t(std::floor(y));
        const float fx = x - std::floor(x), fy = y - std::floor(y);
        // Smoothstep weights have zero slope at 0 and 1, so neighbouring cells join without a
        // crease; 0.25 becomes 0.15625.
        const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
        const auto s = std::uint32_t(seed + octave * 7919);
        const float a = hash01(x0, y0, s), b = hash01(x0 + 1, y0, s);
        const float c = hash01(x0, y0 + 1, s), d = hash01(x0 + 1, y0 + 1, s);
        total += amplitude * ((a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy);
        weight += amplitude;
        amplitude *= 0.5f;
        frequency *= 2;
    }
    // The two amplitudes add up to 1.5, so dividing by the weight brings the sum back into 0..1.
    return total / weight;
}

}  // namespace

// Stored heights count only when they fill the whole grid; a shorter array falls through to the
// seed. The column and row must lie in 0..n-1.
float TerrainCollider::sample(int column, int row) const {
    const int n = std::max(resolution_, 2);
    if (heights_.size() >= std::size_t(n) * std::size_t(n))
        return std::clamp(heights_[std::size_t(row * n + column)], 0.0f, 1.0f);
    if (seed_ == 0) return 0.0f;
    return hills(float(column) / float(n - 1), float(row) / float(n - 1), seed_);
}

std::shared_ptr<const physics::HeightFieldData> TerrainCollider::grid(const Vec3& scale) const {
    if (cached_ && cachedSize_ == size_ && cachedScale_ == scale && cachedResolution_ == resolution_ &&
        cachedSeed_ == seed_ && cachedHeights_ == heights_)
        return cached_;
    const int n = std::max(resolution_, 2);
    auto field = std::make_shared<physics::HeightFieldData>();
    field->columns = n;
    field->rows = n;
    // n points span n - 1 cells: size 100 at resolution 33 gives cells of 3.125. A negative scale
    // only contributes its magnitude.
    field->cellSize = {std::abs(size_.x * scale.x) / float(n - 1), std::abs(size_.z * scale.z) / float(n - 1)};
    field->heights.resize(std::size_t(n) * std::size_t(n));
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) field->heights[std::size_t(r * n + c)] = sample(c, r) * size_.y * std::abs(scale.y);
    // A fresh field replaces the old one instead of changing it, so shapes still holding the old
    // pointer keep their data.
    cached_ = field;
    cachedSize_ = size_;
    cachedScale_ = scale;
    cachedResolution_ = resolution_;
    cachedSeed_ = seed_;
    cachedHeights_ = heights_;
    return cached_;
}

physics::ShapeDesc TerrainCollider::shapeAt(const Vec3& scale) const {
    return physics::ShapeDesc::heightFieldShape(grid(scale));
}

float TerrainCollider::heightAt(float x, float z) const {
    const int n = std::max(resolution_, 2);
    const float u = std::clamp((x - center().x) / std::max(size_.x, 1e-6f), 0.0f, 1.0f) * float(n - 1);
    const float v = std::clamp((z - center().z) / std::max(size_.z, 1e-6f), 0.0f, 1.0f) * float(n - 1);
    // At the far edge u equals n - 1, so the cap picks the last cell with a fraction of 1 instead
    // of reading past the grid.
    const int c0 = std::min(int(u), n - 2), r0 = std::min(int(v), n - 2);
    const float fu = u - float(c0), fv = v - float(r0);
    // Same split of each cell into triangles as the collision grid.
    const float h00 = sample(c0, r0), h10 = sample(c0 + 1, r0), h01 = sample(c0, r0 + 1), h11 = sample(c0 + 1, r0 + 1);
    // The cell's diagonal joins h10 and h01, and both formulas agree along it. With those two at 1
    // and the other corners at 0, the middle gives 1, where bilinear blending would give 0.5.
    const float h = fu + fv <= 1.0f ? h00 + (h10 - h00) * fu + (h01 - h00) * fv
                                    : h11 + (h01 - h11) * (1.0f - fu) + (h10 - h11) * (1.0f - fv);
    return center().y + h * size_.y;
}

void TerrainCollider::setSize(const Vec3& s) { setShapeInput(size_, s); }

void TerrainCollider::setResolution(int n) { setShapeInput(resolution_, n); }

void TerrainCollider::setSeed(int s) { setShapeInput(seed_, s); }

void TerrainCollider::setHeights(const std::vector<float>& h) { setShapeInput(heights_, h); }

}  // namespace revline

using revline::TerrainCollider;
REVLINE_COMPONENT(TerrainCollider, base<TerrainCollider>("Collider"),
                  prop<TerrainCollider>("size", &TerrainCollider::size, &TerrainCollider::setSize),
                  prop<TerrainCollider>("resolution", &TerrainCollider::resolution, &TerrainCollider::setResolution),
                  prop<TerrainCollider>("seed", &TerrainCollider::seed, &TerrainCollider::setSeed),
                  prop<TerrainCollider>("heights", &TerrainCollider::heights, &TerrainCollider::setHeights))
