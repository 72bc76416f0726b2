/*
 * Parses OBJ text into an indexed triangle mesh in a single pass over its lines. Positions,
 * colours, texture coordinates and normals collect in separate lists, and each distinct
 * combination that a face corner refers to becomes one vertex, reused when it turns up again.
 * Triangles gather in one list per material and are joined into the final index list at the end.
 * Indices are resolved as a face is read, so elements must come before the faces that use them.
 * The first bad line ends the parse.
 */
#include "engine/render/ObjReader.h"

#include <charconv>
#include <map>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/files/FileAccess.h"

namespace revline::render {

namespace {

// Words of one line, without copying.
class Words {
public:
    explicit Words(std::string_view line) : rest_(line) {}
    bool next(std::string_view& word) {
        // Carriage return counts as a blank, so lines ending in \r\n read the same as others.
        const std::size_t start = rest_.find_first_not_of(" \t\r");
        if (start == std::string_view::npos) return false;
        const std::size_t end = rest_.find_first_of(" \t\r", start);
        word = rest_.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end);
        return true;
    }
    bool number(float& out) {
        std::string_view w;
        if (!next(w)) return false;
        const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
        // The whole word must be a number: "1.5x" fails. The word is used up even then.
        return ec == std::errc() && end == w.data() + w.size();
    }

private:
    std::string_view rest_;
};

// Zero-based indices into the lists read so far; -1 in uv or normal means the corner has none. A
// position is required.
struct Corner {
    int position;
    int uv;
    int normal;
    bool operator==(const Corner&) const = default;
};

struct CornerHash {
    std::size_t operator()(const Corner& c) const {
        // A different factor for each field keeps swapped indices, such as 1/2/3 and 3/2/1, from
        // hashing alike. A -1 wraps to a large unsigned value, which is well defined.
        return static_cast<std::size_t>(c.position) * 73856093u ^ static_cast<std::size_t>(c.uv) * 19349663u ^
               static_cast<std::size_t>(c.normal) * 83492791u;
    }
};

}  // namespace

std::optional<MeshData> ObjReader::read(const std::filesystem::path& file, std::string& error) {
    const files::FileBytes read = files::readFile(file, files::kMeshLimit);
    if (!read.ok()) {
        error = file.string() +
                (read.status == files::ReadStatus::Missing ? ": cannot read mesh file" : " " + read.problem);
        return std::nullopt;
    }
    return parse(read.bytes, file.string(), error);
}

// `fileName` serves only the messages; no file is opened here.
std::optional<MeshData> ObjReader::parse(const std::string& text, const std::string& fileName, std::string& error) {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec4> colors;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec3> normals;
    // Maps a corner to its place in mesh.vertices. A cube with 8 positions and a normal per side
    // ends up with 24 vertices, because each position meets three normals.
    std::unordered_map<Corner, std::uint32_t, CornerHash> seen;
    MeshData mesh;
    // Triangles by material part, in the order the parts first appear.
    std::map<std::string, std::size_t> partOf;
    // One list from the start, so faces ahead of any "usemtl" have somewhere to go.
    std::vector<std::vector<std::uint32_t>> partIndices(1);
    std::size_t part = 0;
    bool needNormals = false;
    int lineNumber = 0;
    // Captures lineNumber by reference, so the message names the line being read at the time of
    // the call.
    const auto fail = [&](const std::string& why) {
        error = fileName + ":" + std::to_string(lineNumber) + ": " + why;
        return std::nullopt;
    };
    std::vector<std::uint32_t> corners;
    std::string_view all(text);
    while (!all.empty()) {
        ++lineNumber;
        const std::size_t eol = all.find('\n');
        // Without a newline eol is npos and substr takes all that is left, so an unterminated last
        // line is read too.
        const std::string_view line = all.substr(0, eol);
        all = eol == std::string_view::npos ? std::string_view{} : all.substr(eol + 1);
        Words in(line);
        std::string_view kind;
        // Blank lines and comments are skipped after being counted, which keeps the line numbers
        // in errors right.
        if (!in.next(kind) || kind[0] == '#') continue;
        if (kind == "v") {
            glm::vec3 p;
            if (!in.number(p.x) || !in.number(p.y) || !in.number(p.z)) return fail("a vertex needs three numbers");
            positions.push_back(p);
            // An optional colour after the position tints the vertex.
            glm::vec4 c(1.0f);
            if (in.number(c.r) && !(in.number(c.g) && in.number(c.b)))
                return fail("a vertex colour needs three numbers");
            // Pushed for every position, coloured or white, so one index serves both lists.
            colors.push_back(c);
        } else if (kind == "vt") {
            glm::vec2 t;
            if (!in.number(t.x) || !in.number(t.y)) return fail("a texture coordinate needs two numbers");
            uvs.push_back(t);
        } else if (kind == "vn") {
            glm::vec3 n;
            if (!in.number(n.x) || !in.number(n.y) || !in.number(n.z)) return fail("a normal needs three numbers");
            normals.push_back(glm::length(n) > 0.0f ? glm::normalize(n) : glm::vec3(0, 1, 0));
        } else if (kind == "usemtl") {
            std::string_view name;
            in.next(name);
            // A first material named before any face takes over part 0. Opening a new part instead
            // would leave part 0 empty and shift every material by one.
            if (mesh.vertices.empty() && partIndices[0].empty() && partOf.empty()) {
                partOf.emplace(std::string(name), 0);
                continue;
            }
            // emplace leaves a known name alone, so the sequence a, b, a returns to the first list
            // and gives two parts, not three.
            const auto [it, added] = partOf.emplace(std::string(name), partIndices.size());
            if (added) partIndices.emplace_back();
            part = it->second;
        } else if (kind == "f") {
            corners.clear();
            std::string_view word;
            while (in.next(word)) {
                int idx[3] = {0, 0, 0};
                // Splits a corner at its slashes, leaving 0 for a piece that is absent: "5//2"
                // gives 5, 0, 2 and "5" gives 5, 0, 0. OBJ counts from 1, so 0 is free to mean
                // absent.
                for (int k = 0; k < 3 && !word.empty(); ++k) {
                    const std::size_t slash = word.find('/');
                    const std::string_view piece = word.substr(0, slash);
                    if (!piece.empty()) {
                        const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), idx[k]);
                        if (ec != std::errc() || end != piece.data() + piece.size())
                            return fail("bad face corner \"" + std::string(word) + "\"");
                    }
                    if (slash == std::string_view::npos) break;
                    word = word.substr(slash + 1);
                }
                // Negative indices count back from the latest element.
                const auto resolve = [](int i, std::size_t count) {
                    // With 8 positions, -1 gives 8 - 1 = 7, the last one, and 1 gives 0, the
                    // first. A position index of 0 becomes -1 and is rejected below.
                    return i < 0 ? static_cast<int>(count) + i : i - 1;
                };
                const Corner c{resolve(idx[0], positions.size()), idx[1] ? resolve(idx[1], uvs.size()) : -1,
                               idx[2] ? resolve(idx[2], normals.size()) : -1};
                if (c.position < 0 || c.position >= static_cast<int>(positions.size()))
                    return fail("face uses a vertex that does not exist");
                if (c.uv >= static_cast<int>(uvs.size()) || c.normal >= static_cast<int>(normals.size()))
                    return fail("face uses a texture coordinate or normal that does not exist");
                auto it = seen.find(c);
                if (it == seen.end()) {
                    Vertex v;
                    v.position = positions[static_cast<std::size_t>(c.position)];
                    v.color = colors[static_cast<std::size_t>(c.position)];
                    if (c.uv >= 0) v.uv = uvs[static_cast<std::size_t>(c.uv)];
                    if (c.normal >= 0) v.normal = normals[static_cast<std::size_t>(c.normal)];
                    else needNormals = true;
                    mesh.vertices.push_back(v);
                    it = seen.emplace(c, static_cast<std::uint32_t>(mesh.vertices.size() - 1)).first;
                }
                corners.push_back(it->second);
            }
            if (corners.size() < 3) return fail("a face needs at least three corners");
            std::vector<std::uint32_t>& out = partIndices[part];
            // Fans the polygon out from its first corner: corners 0 to 3 give triangles 0, 1, 2
            // and 0, 2, 3. This suits convex polygons.
            for (std::size_t i = 1; i + 1 < corners.size(); ++i)
                out.insert(out.end(), {corners[0], corners[i], corners[i + 1]});
        }
    }
    // With a single list `parts` stays empty, which already means the whole index list. Lists of
    // 12 and 6 indices give parts {0, 12} and {12, 6}. A material without faces keeps a part of
    // count 0, so later parts still match their materials.
    for (const std::vector<std::uint32_t>& indices : partIndices) {
        if (partIndices.size() > 1)
            mesh.parts.push_back(
                {static_cast<std::uint32_t>(mesh.indices.size()), static_cast<std::uint32_t>(indices.size())});
        mesh.indices.insert(mesh.indices.end(), indices.begin(), indices.end());
    }
    if (mesh.empty()) {
        error = fileName + ": no faces";
        return std::nullopt;
    }
    // One corner without a normal is enough to rebuild the normals of the whole mesh, including
    // those read from the file.
    if (needNormals) mesh.recomputeNormals();
    return mesh;
}

}  // namespace revline::render
