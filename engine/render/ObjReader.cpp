#include "engine/render/ObjReader.h"

#include <fstream>
#include <map>
#include <sstream>
#include <tuple>
#include <vector>

namespace revline::render {

std::optional<MeshData> ObjReader::read(const std::filesystem::path& file, std::string& error)
{
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot read mesh file";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string(), error);
}

std::optional<MeshData> ObjReader::parse(const std::string& text, const std::string& fileName, std::string& error)
{
    std::vector<glm::vec3> positions;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec3> normals;
    std::map<std::tuple<int, int, int>, std::uint32_t> seen;
    MeshData mesh;
    bool needNormals = false;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    const auto fail = [&](const std::string& why) {
        error = fileName + ":" + std::to_string(lineNumber) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++lineNumber;
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        if (kind == "v") {
            glm::vec3 p;
            if (!(in >> p.x >> p.y >> p.z)) return fail("a vertex needs three numbers");
            positions.push_back(p);
        } else if (kind == "vt") {
            glm::vec2 t;
            if (!(in >> t.x >> t.y)) return fail("a texture coordinate needs two numbers");
            uvs.push_back(t);
        } else if (kind == "vn") {
            glm::vec3 n;
            if (!(in >> n.x >> n.y >> n.z)) return fail("a normal needs three numbers");
            normals.push_back(glm::length(n) > 0.0f ? glm::normalize(n) : glm::vec3(0, 1, 0));
        } else if (kind == "f") {
            std::vector<std::uint32_t> corners;
            std::string corner;
            while (in >> corner) {
                int idx[3] = {0, 0, 0};
                std::size_t start = 0;
                for (int k = 0; k < 3 && start <= corner.size(); ++k) {
                    const std::size_t slash = corner.find('/', start);
                    const std::string part = corner.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
                    if (!part.empty()) {
                        try {
                            idx[k] = std::stoi(part);
                        } catch (...) {
                            return fail("bad face corner \"" + corner + "\"");
                        }
                    }
                    if (slash == std::string::npos) break;
                    start = slash + 1;
                }
                // Negative indices count back from the latest element.
                const auto resolve = [](int i, std::size_t count) { return i < 0 ? static_cast<int>(count) + i : i - 1; };
                const int p = resolve(idx[0], positions.size());
                const int t = idx[1] ? resolve(idx[1], uvs.size()) : -1;
                const int n = idx[2] ? resolve(idx[2], normals.size()) : -1;
                if (p < 0 || p >= static_cast<int>(positions.size())) return fail("face uses a vertex that does not exist");
                if (t >= static_cast<int>(uvs.size()) || n >= static_cast<int>(normals.size()))
                    return fail("face uses a texture coordinate or normal that does not exist");
                const auto key = std::make_tuple(p, t, n);
                auto it = seen.find(key);
                if (it == seen.end()) {
                    Vertex v;
                    v.position = positions[static_cast<std::size_t>(p)];
                    if (t >= 0) v.uv = uvs[static_cast<std::size_t>(t)];
                    if (n >= 0) v.normal = normals[static_cast<std::size_t>(n)];
                    else needNormals = true;
                    mesh.vertices.push_back(v);
                    it = seen.emplace(key, static_cast<std::uint32_t>(mesh.vertices.size() - 1)).first;
                }
                corners.push_back(it->second);
            }
            if (corners.size() < 3) return fail("a face needs at least three corners");
            for (std::size_t i = 1; i + 1 < corners.size(); ++i)
                mesh.indices.insert(mesh.indices.end(), {corners[0], corners[i], corners[i + 1]});
        }
    }
    if (mesh.empty()) {
        error = fileName + ": no faces";
        return std::nullopt;
    }
    if (needNormals) mesh.recomputeNormals();
    return mesh;
}

} // namespace revline::render
