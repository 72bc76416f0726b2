#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace revline::testing {

inline std::vector<float> toFloats(const std::vector<std::int16_t>& s) {
    std::vector<float> out(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) out[i] = s[i] / 32768.0f;
    return out;
}

// Average of left and right of an interleaved stereo block.
inline std::vector<float> mixDown(const std::vector<float>& stereo) {
    std::vector<float> out(stereo.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = (stereo[2 * i] + stereo[2 * i + 1]) * 0.5f;
    return out;
}

inline std::vector<float> channel(const std::vector<float>& stereo, int which) {
    std::vector<float> out(stereo.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = stereo[2 * i + which];
    return out;
}

inline float rms(const std::vector<float>& s) {
    double sum = 0.0;
    for (float v : s) sum += double(v) * v;
    return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / s.size()));
}

inline float peak(const std::vector<float>& s) {
    float p = 0.0f;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

// Energy of `s` at one frequency (Goertzel), normalised by length.
inline double powerAt(const std::vector<float>& s, int rate, double freq) {
    const double w = 2.0 * std::numbers::pi * freq / rate;
    const double c = 2.0 * std::cos(w);
    double a = 0.0, b = 0.0;
    for (float x : s) {
        const double y = x + c * a - b;
        b = a;
        a = y;
    }
    return (a * a + b * b - c * a * b) / (double(s.size()) * s.size());
}

// The strongest frequency between lo and hi, scanned in 1 Hz steps.
inline double dominantFrequency(const std::vector<float>& s, int rate, double lo, double hi) {
    double best = lo, bestPower = -1.0;
    for (double f = lo; f <= hi; f += 1.0) {
        const double p = powerAt(s, rate, f);
        if (p > bestPower) bestPower = p, best = f;
    }
    return best;
}

// Share of the signal's energy below `cutoff`, from a coarse scan of its frequencies.
inline double lowShare(const std::vector<float>& s, int rate, double cutoff) {
    double low = 0.0, all = 0.0;
    for (double f = 20.0; f < 8000.0; f += 10.0) {
        const double p = powerAt(s, rate, f);
        all += p;
        if (f < cutoff) low += p;
    }
    return all > 0.0 ? low / all : 0.0;
}

}  // namespace revline::testing
