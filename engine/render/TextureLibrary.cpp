/*
 * Turns a source text into a texture id and keeps the texture behind that id. load() looks the
 * text up in bySource_, and on a miss decode() makes an image from a colour, a generator name or a
 * file, which add() uploads. Ids are positions in entries_ plus one, with 0 meaning none; a
 * removed slot stays empty, so an id is not handed out twice. The constructor adds the white
 * texture first, because failed loads and glName() fall back on it.
 */
#include "engine/render/TextureLibrary.h"

#include <cctype>

#include "engine/render/TextureGenerator.h"

namespace revline::render {

TextureLibrary::TextureLibrary() { white_ = add(ImageData(4, 4, {255, 255, 255, 255}), "color:#ffffff"); }

// Two hex digits make one channel: "#ff8000" gives 255, 128, 0, so 1.0, 0.502, 0.0. With only
// seven characters the alpha keeps its initial 1.
std::optional<glm::vec4> TextureLibrary::parseColor(const std::string& text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    glm::vec4 c(1.0f);
    for (std::size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        int v = 0;
        for (std::size_t j = i; j < i + 2; ++j) {
            const char ch = static_cast<char>(std::tolower(static_cast<unsigned char>(text[j])));
            if (ch >= '0' && ch <= '9') v = v * 16 + (ch - '0');
            else if (ch >= 'a' && ch <= 'f') v = v * 16 + (ch - 'a' + 10);
            else return std::nullopt;
        }
        c[static_cast<glm::length_t>(k)] = static_cast<float>(v) / 255.0f;
    }
    return c;
}

std::optional<ImageData> TextureLibrary::decode(const std::string& source, std::string& error) const {
    if (source.rfind("color:", 0) == 0) {
        const auto c = parseColor(source.substr(6));
        if (!c) {
            error = "texture \"" + source + "\": expected color:#rrggbb or color:#rrggbbaa";
            return std::nullopt;
        }
        // Rounding comes before the cast to bytes, which would otherwise cut a value such as
        // 127.99999 down to 127.
        const glm::u8vec4 px(glm::round(*c * 255.0f));
        return ImageData(4, 4, px);
    }
    if (source.rfind("gen:", 0) == 0) {
        auto image = texture_generator::generate(source.substr(4));
        if (!image) error = "texture \"" + source + "\": no such generated texture";
        return image;
    }
    const std::filesystem::path file(source);
    if (file.is_relative()) {
        // The first search path holding an entry of that name decides: if it fails to load there,
        // later paths are not tried. When none has it, the path is tried as given, relative to the
        // working directory.
        for (const auto& dir : searchPaths_) {
            std::error_code ec;
            // Anything there is read (or refused, saying what it is), so a FIFO is named as one.
            if (std::filesystem::exists(std::filesystem::symlink_status(dir / file, ec)))
                return ImageData::load(dir / file, error);
        }
    }
    return ImageData::load(file, error);
}

TextureId TextureLibrary::load(const std::string& source) {
    if (const auto it = bySource_.find(source); it != bySource_.end()) return it->second;
    std::string error;
    auto image = decode(source, error);
    if (!image) {
        if (warn_) warn_(error);
        // Binding the failed source to white makes the next load() a cache hit, so it neither
        // decodes nor warns again.
        bySource_[source] = white_;  // report once
        return white_;
    }
    return add(*image, source);
}

TextureId TextureLibrary::add(const ImageData& image, const std::string& name) {
    Entry e;
    e.owned = std::make_unique<Texture>(image);
    e.size = {e.owned->width(), e.owned->height()};
    entries_.push_back(std::move(e));
    const TextureId id{static_cast<std::uint32_t>(entries_.size())};
    // A name already in use now points to the new id; the older entry stays reachable by its own
    // id.
    if (!name.empty()) bySource_[name] = id;
    return id;
}

// Works on owned textures only. The id stays the same, so holders of it see the new image, and the
// size is read again because it may differ.
bool TextureLibrary::replace(TextureId id, const ImageData& image) {
    if (id.value == 0 || id.value > entries_.size() || !entries_[id.value - 1] || !entries_[id.value - 1]->owned)
        return false;
    Entry& e = *entries_[id.value - 1];
    e.owned->upload(image);
    e.size = {e.owned->width(), e.owned->height()};
    return true;
}

TextureId TextureLibrary::addExternal(GLuint texture, int width, int height, const std::string& name) {
    Entry e;
    e.external = texture;
    e.size = {width, height};
    entries_.push_back(std::move(e));
    const TextureId id{static_cast<std::uint32_t>(entries_.size())};
    if (!name.empty()) bySource_[name] = id;
    return id;
}

void TextureLibrary::updateExternal(TextureId id, GLuint texture, int width, int height) {
    if (id.value == 0 || id.value > entries_.size() || !entries_[id.value - 1]) return;
    Entry& e = *entries_[id.value - 1];
    if (e.owned) return;
    e.external = texture;
    e.size = {width, height};
}

// White is refused, since glName() dereferences it as the fallback. The slot is emptied rather
// than erased, which would shift the ids after it. Dropping the names lets a later load() decode
// the source afresh; an external GL texture is only forgotten, not deleted.
void TextureLibrary::remove(TextureId id) {
    if (id == white_ || id.value == 0 || id.value > entries_.size()) return;
    entries_[id.value - 1].reset();
    std::erase_if(bySource_, [id](const auto& entry) { return entry.second == id; });
}

GLuint TextureLibrary::glName(TextureId id) const {
    if (id.value == 0 || id.value > entries_.size() || !entries_[id.value - 1])
        return entries_[white_.value - 1]->owned->name();
    const Entry& e = *entries_[id.value - 1];
    return e.owned ? e.owned->name() : e.external;
}

glm::ivec2 TextureLibrary::size(TextureId id) const {
    if (id.value == 0 || id.value > entries_.size() || !entries_[id.value - 1]) return {1, 1};
    return entries_[id.value - 1]->size;
}

}  // namespace revline::render
