#pragma once

#include "engine/core/AudioSource.h"

namespace revline {

// The player's sound levels, 0..1, applied at the output on top of each source's own volume.
struct AudioVolumes {
    float master = 1;
    float music = 1;
    float effects = 1;
    bool operator==(const AudioVolumes&) const = default;
    float of(const AudioSource& s) const { return master * (s.isMusic ? music : effects); }
};

}  // namespace revline
