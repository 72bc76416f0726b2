#include "engine/audio/OggFile.h"

#include <climits>
#include <cstdlib>
#include <memory>

// The system stb library carries the decoder; we only want its declarations.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace revline {

std::optional<ClipData> OggFile::decode(std::span<const std::uint8_t> bytes, std::string* error) {
    if (bytes.size() > std::size_t(INT_MAX)) {
        if (error) *error = "file is too large";
        return std::nullopt;
    }
    int channels = 0;
    int rate = 0;
    short* raw = nullptr;
    const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &raw);
    std::unique_ptr<short, decltype(&std::free)> owned(raw, &std::free);
    if (frames < 0 || !raw || channels <= 0 || rate <= 0) {
        if (error) *error = "not a readable Ogg Vorbis stream";
        return std::nullopt;
    }

    ClipData clip;
    clip.sampleRate = rate;
    clip.samples.resize(static_cast<std::size_t>(frames));
    for (int f = 0; f < frames; ++f) {
        long sum = 0;
        for (int c = 0; c < channels; ++c) sum += raw[std::size_t(f) * channels + c];
        clip.samples[std::size_t(f)] = static_cast<short>(sum / channels);
    }
    return clip;
}

}  // namespace revline
