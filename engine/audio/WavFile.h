#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/ClipData.h"

namespace revline {

// RIFF/WAVE reading and writing. Reads PCM 8/16-bit with any channel count (mixed down to mono);
// writes mono 16-bit.
class WavFile {
public:
    static std::optional<ClipData> decode(std::span<const std::uint8_t> bytes, std::string* error);
    static std::vector<std::uint8_t> encode(const ClipData& clip);
    static bool write(const std::string& path, const ClipData& clip, std::string* error);
};

}  // namespace revline
