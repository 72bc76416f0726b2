#pragma once
#include <cstdint>
#include <vector>

namespace revline {

// A sound ready for playback: mono 16-bit PCM at its own sample rate.
struct ClipData {
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;

    float length() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
    }

    // Scales `in` so its loudest sample reaches `peak` (fraction of full scale). Silence stays
    // silent rather than being blown up.
    static ClipData fromFloats(int sampleRate, const std::vector<float>& in, float peak);
};

}  // namespace revline
