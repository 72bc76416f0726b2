#pragma once
// Builds scenes and template copies from scene data (content/scenes/NAME.json). Everything is
// validated while building; on the first problem a SceneError names the file, the object path and
// the field, and nothing of the scene is kept.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace revline {

struct PreparedScene {
    std::string name;
    int buildIndex = -1;
    std::vector<std::unique_ptr<GameObject>> roots;
    std::shared_ptr<const MaterialTable> materials;
    std::shared_ptr<const TemplateTable> templates;
};

class SceneLoader {
public:
    // content/scenes.json: {"scenes": ["Garage", ...]} in build order.
    static std::vector<std::string> readCatalogue(const std::string& contentDir);
    // Any content file of JSON, read as scene files are. Throws SceneError naming the file.
    static Json readJson(const std::string& file);
    static std::unique_ptr<PreparedScene> build(Engine& engine, const std::string& file, const std::string& name,
                                                int buildIndex);
    // Builds one copy of a template; references inside it resolve within the copy first, then in
    // the live world.
    static std::unique_ptr<GameObject> buildTemplate(Engine& engine, const Template& t);
    // Sets one field of a live component from scene-data JSON (references resolve in the live
    // world). Throws FieldError.
    static void setLiveField(Engine& engine, Component& c, const FieldInfo& field, const Json& value);
};

}  // namespace revline
