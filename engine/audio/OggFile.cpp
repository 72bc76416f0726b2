#include "engine/audio/OggFile.h"

#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>

// The system stb library carries the decoder; we only want its declarations.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace revline {

std::optional<ClipData> OggFile::decode(std::span<const std::uint8_t> bytes, std::string* error, double maxSeconds) {
    const auto fail = [error](const char* why) -> std::optional<ClipData> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (bytes.size() > std::size_t(INT_MAX)) return fail("file is too large");
    int opened = 0;
    std::unique_ptr<stb_vorbis, decltype(&stb_vorbis_close)> ogg(
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &opened, nullptr), &stb_vorbis_close);
    if (!ogg) return fail("not a readable Ogg Vorbis stream");
    const stb_vorbis_info info = stb_vorbis_get_info(ogg.get());
    if (info.channels <= 0 || info.sample_rate == 0 || info.sample_rate > 384000)
        return fail("bad channel count or sample rate");
    // Decoded a block at a time: a few kilobytes can claim hours of sound, so the length is
    // checked as it grows, never taken from the stream up front.
    const auto most = static_cast<std::size_t>(maxSeconds * info.sample_rate);
    const auto channels = static_cast<std::size_t>(info.channels);
    std::vector<short> block(4096 * channels);
    ClipData clip;
    clip.sampleRate = static_cast<int>(info.sample_rate);
    for (;;) {
        const int frames = stb_vorbis_get_samples_short_interleaved(ogg.get(), info.channels, block.data(),
                                                                    static_cast<int>(block.size()));
        if (frames <= 0) break;
        if (clip.samples.size() + static_cast<std::size_t>(frames) > most) return fail("longer than a clip may be");
        for (std::size_t f = 0; f < static_cast<std::size_t>(frames); ++f) {
            long sum = 0;
            for (std::size_t c = 0; c < channels; ++c) sum += block[f * channels + c];
            clip.samples.push_back(static_cast<short>(sum / static_cast<long>(channels)));
        }
    }
    return clip;
}

}  // namespace revline
