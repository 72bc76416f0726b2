/*
 * Turns clip and texture texts into shared objects, kept in one map per kind, so asking again for
 * a text gives the same object. clip() and texture() wrap loadClip() and loadTexture(), which do
 * the work, and pass the reason for a failure to the warn callback. Failures are not kept, so a
 * bad text is tried again each time it is asked for.
 */
#include "engine/core/AssetService.h"

#include <cmath>
#include <cstdint>
#include <filesystem>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace revline {
namespace {

std::optional<AudioClip> generateBasicClip(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& m) -> std::optional<AudioClip> {
        if (error) *error = m;
        return std::nullopt;
    };
    AudioClip c;
    double freq = 0, secs = 0;
    if (text.rfind("tone:", 0) == 0) {
        const auto rest = text.substr(5);
        const auto colon = rest.find(':');
        // The missing colon must be caught first: colon + 1 would wrap to 0, and tone:440 would
        // then be read as 440 Hz for 440 seconds.
        if (colon == std::string::npos || !parseNumber(rest.substr(0, colon), freq) ||
            !parseNumber(rest.substr(colon + 1), secs))
            return fail("bad clip \"" + text + "\" (use tone:HZ:SECONDS)");
    } else if (text.rfind("silence:", 0) == 0) {
        if (!parseNumber(text.substr(8), secs)) return fail("bad clip \"" + text + "\" (use silence:SECONDS)");
    } else {
        return fail("cannot load clip \"" + text + "\": no decoder for it");
    }
    if (secs <= 0 || secs > 600 || freq < 0 || freq > 20000) return fail("clip \"" + text + "\" is out of range");
    // tone:440:0.5 at the default 44100 Hz gives 22050 samples; silence leaves freq at 0, so the
    // sine below yields only zeros.
    const size_t n = static_cast<size_t>(secs * c.sampleRate);
    c.samples.resize(n);
    for (size_t i = 0; i < n; ++i)
        c.samples[i] = static_cast<int16_t>(
            8000.0 * std::sin(2 * 3.14159265358979 * freq * static_cast<double>(i) / c.sampleRate));
    return c;
}

}  // namespace

AssetService::AssetService(std::string contentDir, Warn warn)
    : contentDir_(std::move(contentDir)), warn_(std::move(warn)) {}

std::shared_ptr<AudioClip> AssetService::clip(const std::string& text) {
    std::string error;
    std::shared_ptr<AudioClip> c = loadClip(text, error);
    if (!c) warn_("clip " + text, error);
    return c;
}

std::shared_ptr<Texture> AssetService::texture(const std::string& text) {
    std::string error;
    std::shared_ptr<Texture> t = loadTexture(text, error);
    if (!t) warn_("texture " + text, error);
    return t;
}

std::shared_ptr<AudioClip> AssetService::loadClip(const std::string& text, std::string& error) {
    if (auto it = clips_.find(text); it != clips_.end()) return it->second;
    // A decoder that has been set replaces the basic generator completely; there is no falling
    // back when it fails.
    std::optional<AudioClip> c =
        clipDecoder_ ? clipDecoder_(text, contentDir_, &error) : generateBasicClip(text, &error);
    if (!c) {
        // The decoder may fail without saying why.
        if (error.empty()) error = "cannot load clip \"" + text + "\"";
        return nullptr;
    }
    c->source = text;
    auto shared = std::make_shared<AudioClip>(std::move(*c));
    clips_[text] = shared;
    return shared;
}

std::shared_ptr<Texture> AssetService::loadTexture(const std::string& text, std::string& error) {
    if (auto it = textures_.find(text); it != textures_.end()) return it->second;
    if (text.rfind("color:", 0) == 0) {
        // The colour is parsed only to check it; the texture keeps the text itself.
        if (!Color::parseHtml(text.substr(6))) {
            error = "bad texture colour \"" + text + "\"";
            return nullptr;
        }
    } else if (text.rfind("gen:", 0) != 0 && text.rfind("rt:", 0) != 0) {
        if (text.find("..") != std::string::npos || (!text.empty() && text[0] == '/')) {
            error = "texture path \"" + text + "\" must stay inside the content folder";
            return nullptr;
        }
        if (!std::filesystem::exists(contentDir_ + "/" + text)) {
            error = "texture file \"" + text + "\" not found in " + contentDir_;
            return nullptr;
        }
    }
    // Only the text is stored: no pixels are read here, and gen: and rt: names arrive unchecked.
    auto t = std::make_shared<Texture>(Texture{text});
    textures_[text] = t;
    return t;
}

}  // namespace revline
