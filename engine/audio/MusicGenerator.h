#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/ClipData.h"

namespace revline {

// Short music loops synthesised from note lists: chords, bass, melody and drums. Notes that ring
// past the end of the loop wrap round to its start, so the loop repeats without a seam.
class MusicGenerator {
public:
    // `name` is the part after "music:", e.g. "menu". Unknown names give nullopt.
    static std::optional<ClipData> generate(const std::string& name, int sampleRate);
    static const std::vector<std::string>& names();
    // Length of a loop without synthesising it; nullopt for unknown names.
    static std::optional<double> loopSeconds(const std::string& name);
    // How many samples generate() gives at `sampleRate`, without synthesising.
    static std::optional<std::size_t> loopFrames(const std::string& name, int sampleRate);
};

}  // namespace revline
