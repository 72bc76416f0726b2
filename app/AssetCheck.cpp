/*
 * Walks a scene file's JSON, reads the pictures and OBJ meshes it finds named there, and collects
 * a line for each file that fails. Materials come first, then templates, then placed objects, and
 * that order decides which use of a shared file is reported. Results are cached by name for the
 * checker's lifetime, so a file used by several scenes is read once but reported for each of them.
 * A scene that cannot be read or parsed yields no lines.
 */
#include "app/AssetCheck.h"

#include <filesystem>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/files/FileAccess.h"
#include "engine/render/ImageData.h"
#include "engine/render/ObjReader.h"

namespace revline {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Texture sources that name no file: made by the renderer itself.
bool generated(const std::string& source) {
    for (const char* kind : {"color:", "gen:", "rt:"})
        if (source.rfind(kind, 0) == 0) return true;
    return false;
}

// The member `key` of `o` when it is of the kind of `none`, else `none`.
const Json& member(const Json& o, const char* key, const Json& none) {
    // The result may refer to `none` itself, so `none` must outlive it: callers pass the constants
    // below, not temporaries.
    const auto it = o.find(key);
    return it != o.end() && it->type() == none.type() ? *it : none;
}

const Json kNoObject = Json::object();
const Json kNoArray = Json::array();

}  // namespace

const std::string& AssetCheck::texture(const std::string& source) {
    // The prefix keeps a picture and a mesh of the same name apart. An entry that exists already,
    // even an empty one, means the file was tried before.
    const auto [it, added] = problems_.try_emplace("texture " + source);
    if (!added) return it->second;
    const fs::path file = fs::path(source).is_relative() ? fs::path(contentDir_) / source : fs::path(source);
    std::string error;
    if (!render::ImageData::load(file, error)) it->second = error;
    return it->second;
}

const std::string& AssetCheck::mesh(const std::string& name) {
    const auto [it, added] = problems_.try_emplace("mesh " + name);
    if (!added) return it->second;
    std::string error;
    if (!render::ObjReader::read(fs::path(contentDir_) / name, error)) {
        it->second = error;
        return it->second;
    }
    // The caller passes only names ending in ".obj", so cutting four characters stays in range:
    // "car.obj" gives "car.coarse.obj".
    const fs::path coarse = fs::path(contentDir_) / (name.substr(0, name.size() - 4) + ".coarse.obj");
    // A mesh need not have a coarse file, but one that is there and cannot be opened or read
    // counts as a problem of the mesh.
    if (files::openForReading(coarse, files::kMeshLimit).status != files::ReadStatus::Missing &&
        !render::ObjReader::read(coarse, error))
        it->second = error;
    return it->second;
}

std::vector<std::string> AssetCheck::scene(const std::string& sceneFile) {
    std::vector<std::string> found;
    try {
        // A name or type that is not a string throws in here; the lines found up to then are still
        // returned.
        walk(sceneFile, found);
    } catch (const Json::exception&) {
        // Data of the wrong shape: loading the scene says where.
    }
    return found;
}

void AssetCheck::walk(const std::string& sceneFile, std::vector<std::string>& found) {
    const files::FileBytes read = files::readFile(sceneFile, files::kContentLimit);
    const Json j = Json::parse(read.bytes, nullptr, false);
    if (!read.ok() || j.is_discarded() || !j.is_object()) return;  // loading the scene says why
    // A file is named once per scene, at its first use, however many objects use it.
    std::set<const std::string*> named;
    std::string prefix;  // "template " while templates are walked
    // `named` compares addresses, not texts, so two files with the same error both get a line.
    // This relies on map entries in `problems_` staying put while others are added.
    const auto report = [&](const std::string& where, const std::string& field, const std::string& problem) {
        if (!problem.empty() && named.insert(&problem).second)
            found.push_back(sceneFile + ": " + prefix + where + ": " + field + ": " + problem);
    };
    // Texture references anywhere in a field's value, and OBJ files in `mesh` fields.
    std::function<void(const Json&, const std::string&, const std::string&)> value;
    value = [&](const Json& v, const std::string& where, const std::string& field) {
        if (v.is_object()) {
            if (const auto t = v.find("texture"); t != v.end() && t->is_string() && !generated(*t))
                report(where, field, texture(*t));
            // `field` is passed on unchanged, so a deeply nested texture is reported under the
            // component's own field.
            for (const auto& [key, inner] : v.items()) value(inner, where, field);
        } else if (v.is_array()) {
            for (const Json& inner : v) value(inner, where, field);
        }
    };
    std::function<void(const Json&, const std::string&)> object;
    object = [&](const Json& o, const std::string& parent) {
        if (!o.is_object()) return;
        // A "Wheel" under a root "Car" becomes "Car/Wheel"; the root itself gets no leading slash.
        const std::string path = parent + (parent.empty() ? "" : "/") + o.value("name", std::string());
        for (const Json& c : member(o, "components", kNoArray)) {
            if (!c.is_object()) continue;
            const std::string type = c.value("type", std::string());
            for (const auto& [key, v] : c.items()) {
                if (key == "mesh" && v.is_string() && endsWith(v, ".obj")) report(path, type + ".mesh", mesh(v));
                value(v, path, type + "." + key);
            }
        }
        for (const Json& child : member(o, "children", kNoArray)) object(child, path);
    };
    for (const auto& [name, material] : member(j, "materials", kNoObject).items()) {
        if (!material.is_object()) continue;
        for (const auto& [property, source] : member(material, "textures", kNoObject).items())
            if (source.is_string() && !generated(source))
                report("material " + name, "textures." + property, texture(source));
    }
    // `report` sees `prefix` by reference, so it must be cleared again before the scene's own
    // objects are walked.
    prefix = "template ";
    for (const auto& [name, root] : member(j, "templates", kNoObject).items()) object(root, "");
    prefix.clear();
    for (const Json& root : member(j, "objects", kNoArray)) object(root, "");
}

}  // namespace revline
