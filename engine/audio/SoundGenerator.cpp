#include "engine/audio/SoundGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/audio/Biquad.h"
#include "engine/audio/SynthRandom.h"

namespace revline {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

std::size_t sampleCount(int rate, double seconds) { return static_cast<std::size_t>(std::lround(seconds * rate)); }

// Linear fades at both ends so one-shot sounds never start or stop on a step.
void fadeEnds(std::vector<float>& s, int rate, double inSeconds, double outSeconds) {
    const std::size_t in = std::min(s.size(), sampleCount(rate, inSeconds));
    const std::size_t out = std::min(s.size(), sampleCount(rate, outSeconds));
    for (std::size_t i = 0; i < in; ++i) s[i] *= float(i) / float(in);
    for (std::size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= float(i) / float(out);
}

// Filters a loop as if it had been playing forever: the second pass starts from the state the
// first one ended in, so the filtered loop joins up without a seam.
template <typename Filter>
std::vector<float> filterLoop(const std::vector<float>& in, Filter filter) {
    std::vector<float> out(in.size());
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < in.size(); ++i) out[i] = filter.process(in[i]);
    return out;
}

std::vector<float> whiteNoise(std::size_t n, std::uint64_t seed) {
    SynthRandom rng(seed);
    std::vector<float> s(n);
    for (float& v : s) v = rng.bipolar();
    return s;
}

// A one-second loop: every component repeats a whole number of times per second, so the loop
// is seamless. Pitched by the player's RPM, so it carries many harmonics of a low firing rate.
ClipData engineHum(int rate) {
    const std::size_t n = static_cast<std::size_t>(rate);
    constexpr double cycleHz = 40.0;  // one full engine cycle; firing pulses land on even orders
    std::vector<float> s(n, 0.0f);

    SynthRandom rng(0xE46105EEDull);
    struct Partial {
        double freq, amp, phase;
    };
    std::vector<Partial> partials;
    for (int k = 1; k <= 40; ++k) {
        const double f = k * cycleHz;
        const bool firing = k % 2 == 0;
        double amp = 1.0 / (1.0 + std::pow(f / 260.0, 1.6));
        // Exhaust and intake resonances give the hum its throaty colour.
        amp *= 1.0 + 0.9 * std::exp(-std::pow((f - 440.0) / 120.0, 2.0)) +
               0.5 * std::exp(-std::pow((f - 1150.0) / 200.0, 2.0));
        if (!firing) amp *= k == 1 ? 0.45 : 0.22;
        partials.push_back({f, amp, rng.uniform() * kTwoPi});
    }
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        double v = 0.0;
        for (const Partial& p : partials) v += p.amp * std::sin(kTwoPi * p.freq * t + p.phase);
        s[i] = static_cast<float>(v);
    }

    // Combustion breath: band-limited noise pulsed at the firing rate.
    const std::vector<float> noise = filterLoop(whiteNoise(n, 0xB4EA7Eull), Biquad::bandPass(rate, 900.0, 0.8));
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        const double pulse = std::pow(0.5 + 0.5 * std::cos(kTwoPi * 2.0 * cycleHz * t), 6.0);
        s[i] += static_cast<float>(0.9 * noise[i] * (0.25 + pulse));
    }

    // Slow unevenness so the loop does not sound like an organ note; whole cycles per second.
    // A little saturation on the normalised signal adds grit without turning it into a buzz.
    float loudest = 0.0f;
    for (float v : s) loudest = std::max(loudest, std::fabs(v));
    for (float& v : s) v /= loudest;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        const double wobble = 1.0 + 0.05 * std::sin(kTwoPi * 3.0 * t) + 0.03 * std::sin(kTwoPi * 7.0 * t + 1.3);
        s[i] = static_cast<float>(std::tanh(1.3 * s[i] * wobble));
    }
    return ClipData::fromFloats(rate, s, 0.8f);
}

struct ImpactShape {
    double seconds, thumpStartHz, thumpEndHz, thumpDecay, crunch, crunchDecay;
    std::array<double, 3> metal;
    std::uint64_t seed;
};

ClipData impact(int rate, const ImpactShape& shape) {
    const std::size_t n = sampleCount(rate, shape.seconds);
    std::vector<float> s(n, 0.0f);
    SynthRandom rng(shape.seed);
    Biquad crunchFilter = Biquad::lowPass(rate, 2600.0, 0.7);
    double phase = 0.0;
    float grain = 1.0f;
    const std::size_t grainLength = sampleCount(rate, 0.003);
    std::array<double, 3> metalPhase{rng.uniform() * kTwoPi, rng.uniform() * kTwoPi, rng.uniform() * kTwoPi};
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        const double freq = shape.thumpEndHz + (shape.thumpStartHz - shape.thumpEndHz) * std::exp(-t / 0.03);
        phase += kTwoPi * freq / rate;
        double v = std::sin(phase) * std::exp(-t / shape.thumpDecay);

        // Crunch: noise broken into short grains of random loudness, like crumpling panels.
        if (i % grainLength == 0) grain = 0.3f + 0.7f * rng.uniform();
        v += shape.crunch * grain * crunchFilter.process(rng.bipolar()) * std::exp(-t / shape.crunchDecay);

        for (std::size_t m = 0; m < shape.metal.size(); ++m)
            v += 0.12 * std::sin(kTwoPi * shape.metal[m] * t + metalPhase[m]) * std::exp(-t / (0.09 + 0.04 * m));
        s[i] = static_cast<float>(std::tanh(1.8 * v));
    }
    fadeEnds(s, rate, 0.001, 0.03);
    return ClipData::fromFloats(rate, s, 0.9f);
}

// Grinding metal on tarmac; loops seamlessly so it can run for as long as the contact does.
ClipData scrape(int rate) {
    const std::size_t n = static_cast<std::size_t>(rate);
    const std::vector<float> white = whiteNoise(n, 0x5C7A9Eull);
    const std::vector<float> mid = filterLoop(white, Biquad::bandPass(rate, 1800.0, 1.3));
    const std::vector<float> high = filterLoop(white, Biquad::bandPass(rate, 3900.0, 2.2));
    const std::vector<float> low = filterLoop(white, Biquad::lowPass(rate, 350.0, 0.7));

    // Stick-slip: a few whole-per-second rates, plus sparse grit impulses.
    SynthRandom rng(0x9A17ull);
    std::vector<float> grit(n, 0.0f);
    for (int k = 0; k < 90; ++k) {
        const std::size_t at = static_cast<std::size_t>(rng.uniform() * n);
        const float amp = 0.5f + rng.uniform();
        for (std::size_t j = 0; j < 200; ++j) grit[(at + j) % n] += amp * std::exp(-float(j) / 40.0f);
    }
    std::vector<float> s(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        const double slip = 0.65 + 0.2 * std::sin(kTwoPi * 23.0 * t) + 0.1 * std::sin(kTwoPi * 37.0 * t + 0.7) +
                            0.05 * std::sin(kTwoPi * 61.0 * t + 2.1);
        const double squeal = 0.08 * std::sin(kTwoPi * 2300.0 * t) * (0.5 + 0.5 * std::sin(kTwoPi * 5.0 * t));
        const double v = (mid[i] + 0.6 * high[i]) * slip * (1.0 + grit[i]) + 0.5 * low[i] + squeal;
        s[i] = static_cast<float>(std::tanh(1.5 * v));
    }
    return ClipData::fromFloats(rate, s, 0.75f);
}

struct BellNote {
    double at, freq, decay;
};

// Struck-bell tones: a fundamental with a few inharmonic overtones that die faster.
ClipData chime(int rate, double seconds, const std::vector<BellNote>& notes, double shimmer) {
    const std::size_t n = sampleCount(rate, seconds);
    std::vector<float> s(n, 0.0f);
    constexpr std::array<std::pair<double, double>, 4> overtones{{{1.0, 1.0}, {2.0, 0.25}, {2.76, 0.18}, {5.4, 0.07}}};
    for (const BellNote& note : notes) {
        const std::size_t start = sampleCount(rate, note.at);
        for (std::size_t i = start; i < n; ++i) {
            const double t = double(i - start) / rate;
            const double attack = std::min(1.0, t / 0.002);
            const double vibrato = 1.0 + 0.003 * shimmer * std::sin(kTwoPi * 6.0 * t);
            double v = 0.0;
            for (const auto& [ratio, amp] : overtones) {
                const double decay = std::exp(-t * ratio / note.decay);
                v += amp * decay * std::sin(kTwoPi * note.freq * ratio * vibrato * t);
                if (shimmer > 0.0) v += 0.5 * shimmer * amp * decay * std::sin(kTwoPi * note.freq * ratio * 1.0023 * t);
            }
            s[i] += static_cast<float>(attack * v);
        }
    }
    fadeEnds(s, rate, 0.0, 0.04);
    return ClipData::fromFloats(rate, s, 0.8f);
}

ClipData click(int rate) {
    const std::size_t n = sampleCount(rate, 0.03);
    std::vector<float> s(n);
    SynthRandom rng(0xC11Cull);
    Biquad air = Biquad::highPass(rate, 2500.0, 0.7);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        const double v = std::sin(kTwoPi * 1800.0 * t) * std::exp(-t / 0.004) +
                         0.5 * air.process(rng.bipolar()) * std::exp(-t / 0.0015);
        s[i] = static_cast<float>(v);
    }
    fadeEnds(s, rate, 0.0002, 0.005);
    return ClipData::fromFloats(rate, s, 0.7f);
}

// Exhaust backfire: a sharp low bang and two smaller crackles after it.
ClipData exhaustPop(int rate) {
    const std::size_t n = sampleCount(rate, 0.35);
    std::vector<float> s(n, 0.0f);
    SynthRandom rng(0x90Bull);
    struct Burst {
        double at, amp, decay;
    };
    for (const Burst& b : {Burst{0.0, 1.0, 0.025}, Burst{0.07, 0.5, 0.015}, Burst{0.13, 0.3, 0.012}}) {
        Biquad body = Biquad::lowPass(rate, 1200.0, 0.9);
        const std::size_t start = sampleCount(rate, b.at);
        for (std::size_t i = start; i < n; ++i) {
            const double t = double(i - start) / rate;
            const double env = std::min(1.0, t / 0.0005);
            const double v = body.process(rng.bipolar()) * 3.0 * std::exp(-t / b.decay) +
                             0.8 * std::sin(kTwoPi * 70.0 * t) * std::exp(-t / (2.0 * b.decay));
            s[i] += static_cast<float>(b.amp * env * v);
        }
    }
    for (float& v : s) v = std::tanh(2.0f * v);
    fadeEnds(s, rate, 0.0, 0.03);
    return ClipData::fromFloats(rate, s, 0.9f);
}

// A rising bubble blip for panels that appear.
ClipData popup(int rate) {
    const std::size_t n = sampleCount(rate, 0.25);
    std::vector<float> s(n);
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        const double freq = 500.0 * std::pow(1400.0 / 500.0, std::min(1.0, t / 0.12));
        phase += kTwoPi * freq / rate;
        const double env = t < 0.01 ? t / 0.01 : std::exp(-(t - 0.01) / 0.06);
        s[i] = static_cast<float>(env * (std::sin(phase) + 0.2 * std::sin(2.0 * phase)));
    }
    fadeEnds(s, rate, 0.0, 0.02);
    return ClipData::fromFloats(rate, s, 0.7f);
}

constexpr ImpactShape kImpacts[] = {
    {0.6, 140.0, 55.0, 0.12, 0.9, 0.05, {430.0, 1170.0, 2210.0}, 0x1A1ull},
    {0.5, 180.0, 70.0, 0.08, 1.2, 0.035, {610.0, 1490.0, 2870.0}, 0x1A2ull},
    {0.8, 110.0, 45.0, 0.18, 0.7, 0.07, {350.0, 980.0, 1760.0}, 0x1A3ull},
};

}  // namespace

const std::vector<std::string>& SoundGenerator::names() {
    static const std::vector<std::string> all{"engine", "impact",  "impact1", "impact2", "impact3", "scrape",
                                              "coin",   "diamond", "click",   "pop",     "popup"};
    return all;
}

std::optional<ClipData> SoundGenerator::generate(const std::string& name, int rate) {
    if (name == "engine") return engineHum(rate);
    if (name == "impact" || name == "impact1") return impact(rate, kImpacts[0]);
    if (name == "impact2") return impact(rate, kImpacts[1]);
    if (name == "impact3") return impact(rate, kImpacts[2]);
    if (name == "scrape") return scrape(rate);
    if (name == "coin") return chime(rate, 0.7, {{0.0, 987.77, 0.09}, {0.075, 1318.51, 0.3}}, 0.0);
    if (name == "diamond")
        return chime(rate, 1.3,
                     {{0.0, 1318.51, 0.45}, {0.06, 1661.22, 0.45}, {0.12, 1975.53, 0.45}, {0.18, 2637.02, 0.5}}, 1.0);
    if (name == "click") return click(rate);
    if (name == "pop") return exhaustPop(rate);
    if (name == "popup") return popup(rate);
    return std::nullopt;
}

}  // namespace revline
