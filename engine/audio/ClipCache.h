#pragma once
#include <optional>
#include <string>

#include "engine/audio/ClipData.h"

namespace revline {

// Generated sounds kept on disk between starts, so only the first start synthesises them. An entry
// is keyed by the clip's generator text, the generators' version and the sample rate; anything
// that does not read back whole and exactly as written counts as absent. Writing goes to a
// temporary file renamed into place, so starts running side by side never see half an entry.
// A cache that cannot be read or written is no cache: nothing fails and nothing is logged.
class ClipCache {
public:
    // Bump whenever a generator's output changes (a test of known outputs says when).
    static constexpr int kGeneratorVersion = 1;

    explicit ClipCache(std::string dir);  // empty: no cache
    // $XDG_CACHE_HOME/revline/sounds, else ~/.cache/revline/sounds; empty when neither is known.
    static std::string defaultDir();

    std::optional<ClipData> load(const std::string& text) const;
    void store(const std::string& text, const ClipData& clip) const;  // safe from any thread
    std::string fileFor(const std::string& text) const;

private:
    std::string dir_;
};

}  // namespace revline
