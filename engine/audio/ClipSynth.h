#pragma once
#include <optional>
#include <string>

#include "engine/audio/ClipData.h"

namespace revline {

// Turns a clip's text into sound. Accepted forms:
//   tone:FREQ:SECONDS   a sine tone
//   silence:SECONDS
//   sfx:NAME            a generated effect (engine, impact, impact1..3, scrape, coin, diamond,
//                       click, pop, popup)
//   music:NAME          a generated music loop (menu, drive)
//   anything else       a .wav or .ogg file, relative to the content directory
// Generated clips are 44100 Hz and identical on every call.
class ClipSynth {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr double kMaxSeconds = 600.0;

    // On failure returns nullopt and, if `error` is given, a message naming the clip.
    static std::optional<ClipData> synthesize(const std::string& text, const std::string& contentDir,
                                              std::string* error);

    // True for the forms made in code (no file is read).
    static bool isGenerated(const std::string& text);
};

}  // namespace revline
