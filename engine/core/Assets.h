#pragma once
#include <chrono>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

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
    Vec2 tile{0, 0};  // non-zero: textures laid out in metres on a box's faces, one tile this size
    std::map<std::string, std::shared_ptr<Texture>> textures;  // by shader property, e.g. "_MainTex"

    void setTexture(const std::string& property, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> texture(const std::string& property) const;
    // Changes with every setTexture, so what was resolved from the textures knows to look again.
    std::uint64_t revision() const { return revision_; }

private:
    std::uint64_t revision_ = 0;
};

// Samples still being made off the main thread (long generated sounds): how many there will be is
// known from the start.
struct PendingSamples {
    std::size_t frames = 0;
    std::future<std::vector<int16_t>> samples;
};

// Decoded sound: mono 16-bit samples. `source` is the clip's file name or generator text.
// A clip may come before its samples (`pending`): its length holds from the start, so the game
// times it as usual, and an output plays it once ready() says the samples are there.
struct AudioClip {
    std::string source;
    int sampleRate = 44100;
    std::vector<int16_t> samples;
    std::shared_ptr<PendingSamples> pending;

    std::size_t frames() const { return pending ? pending->frames : samples.size(); }
    float length() const {
        return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0.0f;
    }
    // True once the samples are in `samples`; takes them over from the maker the first time they are
    // done. Main thread only.
    bool ready() {
        if (!pending) return true;
        if (pending->samples.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        samples = pending->samples.get();
        pending.reset();
        return true;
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
    std::weak_ptr<const TemplateTable> templates;  // of the declaring scene (no ownership cycle)
};

}  // namespace revline
