/*
 * Turns float samples into 16-bit PCM in two passes, one finding the loudest magnitude and one
 * scaling by peak / loudest: with a loudest of 2.0 and a peak of 0.7, a sample of 1.0 becomes
 * 0.35, stored as 11468.
 */
#include "engine/audio/ClipData.h"

#include <algorithm>
#include <cmath>

namespace revline {

ClipData ClipData::fromFloats(int sampleRate, const std::vector<float>& in, float peak) {
    float loudest = 0.0f;
    for (float v : in) loudest = std::max(loudest, std::fabs(v));
    const float scale = loudest > 1e-9f ? peak / loudest : 0.0f;

    ClipData out;
    out.sampleRate = sampleRate;
    out.samples.resize(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        const float v = std::clamp(in[i] * scale, -1.0f, 1.0f);
        out.samples[i] = static_cast<std::int16_t>(std::lround(v * 32767.0f));
    }
    return out;
}

}  // namespace revline
