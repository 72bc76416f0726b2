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
    const Vec3& size() const { return size_; }
    void setSize(const Vec3& s);
    int resolution() const { return resolution_; }
    void setResolution(int n);
    int seed() const { return seed_; }
    void setSeed(int s);
    const std::vector<float>& heights() const { return heights_; }
    void setHeights(const std::vector<float>& h);

    physics::ShapeDesc shapeAt(const Vec3& scale) const override;
    // Height of the surface above the grid's base at a point in the object's frame (unscaled).
    float heightAt(float x, float z) const;

private:
    Vec3 size_{100, 10, 100};
    int resolution_ = 33;
    int seed_ = 0;
    std::vector<float> heights_;

    std::shared_ptr<const physics::HeightFieldData> grid(const Vec3& scale) const;
    float sample(int column, int row) const;

    mutable std::shared_ptr<const physics::HeightFieldData> cached_;
    mutable Vec3 cachedSize_{0, 0, 0};
    mutable Vec3 cachedScale_{0, 0, 0};
    mutable int cachedResolution_ = 0, cachedSeed_ = 0;
    mutable std::vector<float> cachedHeights_;
};

}  // namespace revline
