#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderFrame.h"
#include "engine/render/Texture.h"

namespace revline::render {

// Textures by id, loaded once per source text:
//   "color:#rrggbb" / "color:#rrggbbaa"   a flat colour
//   "gen:NAME"                           a procedural texture (see TextureGenerator.h)
//   "file.png", "dir/file.jpg"           an image, relative to the search paths or absolute
// A source that cannot be read is reported once through the warning sink and drawn white, so a
// missing image never stops the game.
class TextureLibrary {
public:
    TextureLibrary();

    TextureId load(const std::string& source);
    TextureId add(const ImageData& image, const std::string& name = {});
    bool replace(TextureId id, const ImageData& image);
    // A texture owned elsewhere (a render target's colour buffer), drawn like any other.
    TextureId addExternal(GLuint texture, int width, int height, const std::string& name = {});
    void updateExternal(TextureId id, GLuint texture, int width, int height);
    void remove(TextureId id);

    // The GL texture for `id`; the white texture for none or an unknown id.
    GLuint glName(TextureId id) const;
    glm::ivec2 size(TextureId id) const;
    TextureId white() const { return white_; }

    void setSearchPaths(std::vector<std::filesystem::path> paths) { searchPaths_ = std::move(paths); }
    void setWarningSink(std::function<void(const std::string&)> sink) { warn_ = std::move(sink); }

    // "#rrggbb" or "#rrggbbaa" as 0..1 RGBA; nullopt when malformed.
    static std::optional<glm::vec4> parseColor(const std::string& text);

private:
    struct Entry {
        std::unique_ptr<Texture> owned;
        GLuint external = 0;
        glm::ivec2 size{1, 1};
    };
    std::optional<ImageData> decode(const std::string& source, std::string& error) const;

    std::vector<std::optional<Entry>> entries_;  // index = id - 1
    std::unordered_map<std::string, TextureId> bySource_;
    std::vector<std::filesystem::path> searchPaths_;
    std::function<void(const std::string&)> warn_;
    TextureId white_;
};

}  // namespace revline::render
