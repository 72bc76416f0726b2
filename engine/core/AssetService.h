#pragma once
// Clips and textures by their text ("tone:440:0.5", "color:#ff0000", "file.png"), each made once
// and shared by every holder. What a text decodes to is up to the clip decoder; the default knows
// only "tone:HZ:SECONDS" and "silence:SECONDS".
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Assets.h"

namespace revline {

class AssetService {
public:
    using ClipDecoder = std::function<std::optional<AudioClip>(const std::string& text, const std::string& contentDir,
                                                               std::string* error)>;
    // `warn(what, message)` reports a run-time failure once per `what`.
    using Warn = std::function<void(const std::string& what, const std::string& message)>;

    AssetService(std::string contentDir, Warn warn);

    void setClipDecoder(ClipDecoder d) { clipDecoder_ = std::move(d); }
    // At run time a bad text gives nullptr and one warning.
    std::shared_ptr<AudioClip> clip(const std::string& text);
    std::shared_ptr<Texture> texture(const std::string& text);
    // The same for scene data being read: nullptr and the reason in `error`, nothing logged.
    std::shared_ptr<AudioClip> loadClip(const std::string& text, std::string& error);
    std::shared_ptr<Texture> loadTexture(const std::string& text, std::string& error);

private:
    std::string contentDir_;
    Warn warn_;
    ClipDecoder clipDecoder_;
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace revline
