#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace revline {

// A texture named by its source: "file.png" (relative to the content folder), "color:#rrggbb",
// "gen:NAME" (generated pattern) or "rt:NAME" (a render target a camera draws into).
struct Texture {
    std::string source;
};

// A shared material of a scene: every renderer that holds it changes when it changes.
class Material {
public:
    std::string name;
    Color color{1, 1, 1, 1};
    Color emission{0, 0, 0, 1};
    float specular = 0.25f;  // strength of the sun's highlight: 0 matte (grass), 1 glossy (paint, glass)
    std::map<std::string, std::shared_ptr<Texture>> textures;  // by shader property, e.g. "_MainTex"

    void setTexture(const std::string& property, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> texture(const std::string& property) const;
};

// Decoded sound: mono 16-bit samples. `source` is the clip's file name or generator text.
struct AudioClip {
    std::string source;
    int sampleRate = 44100;
    std::vector<int16_t> samples;
    float length() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

// An object description a scene declares for copying at run time ("templates" in scene data).
// Copies are built from the description, so references inside it point into the copy.
struct Template;
using MaterialTable = std::map<std::string, std::shared_ptr<Material>>;
using TemplateTable = std::map<std::string, std::shared_ptr<Template>>;

struct Template {
    std::string name;
    std::string file;  // scene file that declared it, for error messages
    nlohmann::json data;
    std::shared_ptr<const MaterialTable> materials;  // of the declaring scene
    std::weak_ptr<const TemplateTable> templates;    // of the declaring scene (no ownership cycle)
};

}  // namespace revline
