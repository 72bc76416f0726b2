#pragma once

#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace revline {

// Ground from a height grid. The grid starts at the object's origin (plus centre) and spans
// size.x by size.z; heights are fractions of size.y. Given `heights` (resolution × resolution,
// row by row along +Z) it uses them; otherwise `seed` 0 is flat and any other seed rolling hills.
class TerrainCollider : public Collider {
public:
    Vec3 size{100, 10, 100};
    int resolution = 33;
    int seed = 0;
    std::vector<float> heights;

    physics::ShapeDesc shapeAt(const Vec3& scale) const override;
    // Height of the surface above the grid's base at a point in the object's frame (unscaled).
    float heightAt(float x, float z) const;

private:
    std::shared_ptr<const physics::HeightFieldData> grid(const Vec3& scale) const;
    float sample(int column, int row) const;

    mutable std::shared_ptr<const physics::HeightFieldData> cached_;
    mutable Vec3 cachedSize_{0, 0, 0};
    mutable Vec3 cachedScale_{0, 0, 0};
    mutable int cachedResolution_ = 0, cachedSeed_ = 0;
    mutable std::vector<float> cachedHeights_;
};

}  // namespace revline
