#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/MeshData.h"

namespace revline::render {

// Wavefront OBJ meshes (v, vt, vn, f with polygons fanned into triangles), for MeshFilter names
// ending in ".obj". A vertex may carry a colour after its position ("v x y z r g b"), which tints
// it; each "usemtl" name starts a material part (the object's materials go to the parts in the
// order the names first appear). Errors name the file and line.
class ObjReader {
public:
    static std::optional<MeshData> read(const std::filesystem::path& file, std::string& error);
    static std::optional<MeshData> parse(const std::string& text, const std::string& fileName, std::string& error);
};

}  // namespace revline::render
