#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/audio/ClipData.h"

namespace revline {

// Ogg Vorbis reading, mixed down to mono. A stream longer than `maxSeconds` is refused.
class OggFile {
public:
    static std::optional<ClipData> decode(std::span<const std::uint8_t> bytes, std::string* error,
                                          double maxSeconds = 600);
};

}  // namespace revline
