#pragma once
#include <cstdint>

namespace revline {

// Small seeded generator for sound synthesis: the same seed gives the same sound on every run
// and every standard library (std distributions do not promise that).
class SynthRandom {
public:
    explicit SynthRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // [0, 1)
    float uniform() { return static_cast<float>(next() >> 40) / 16777216.0f; }
    // [-1, 1)
    float bipolar() { return uniform() * 2.0f - 1.0f; }

private:
    std::uint64_t state_;
};

}  // namespace revline
