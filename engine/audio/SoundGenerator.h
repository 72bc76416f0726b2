#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/ClipData.h"

namespace revline {

// The game's sound effects, made in code so the game ships no recorded audio. Every sound is
// the same on every run.
class SoundGenerator {
public:
    // `name` is the part after "sfx:", e.g. "engine" or "impact2". Unknown names give nullopt.
    static std::optional<ClipData> generate(const std::string& name, int sampleRate);
    static const std::vector<std::string>& names();
};

}  // namespace revline
