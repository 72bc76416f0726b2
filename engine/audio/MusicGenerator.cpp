/*
 * Composes two music loops in code. menuLoop() and driveLoop() write notes and drum hits, placed
 * in beats, into one buffer per part through a LoopMixer; mix() then sums the buffers and
 * ClipData::fromFloats sets the final level. All buffers have the loop's exact length and sounds
 * running past its end wrap to its start, so the loop repeats without a seam. The length can be
 * asked for without rendering, and must agree with what rendering gives.
 */
#include "engine/audio/MusicGenerator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "engine/audio/Biquad.h"
#include "engine/audio/SynthRandom.h"

namespace revline {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Note 69 is 440 Hz and 12 steps double the frequency: 81 gives 880 Hz, 60 about 261.6 Hz.
double midiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// One cycle of a band-limited wave, read with linear interpolation.
class WaveTable {
public:
    // oddOnly: square-like; otherwise saw-like.
    WaveTable(int harmonics, bool oddOnly) : table_(kSize + 1) {
        for (int i = 0; i < kSize; ++i) {
            double v = 0.0;
            // Harmonic h is added at strength 1 / h. Stopping at a given harmonic is what keeps
            // high notes free of aliasing, so the caller picks the count by pitch.
            for (int h = 1; h <= harmonics; h += oddOnly ? 2 : 1) v += std::sin(kTwoPi * h * i / kSize) / h;
            table_[i] = static_cast<float>(v * 0.6);
        }
        // The extra entry repeats the first, so at() can read i + 1 at the end of the cycle
        // without a wrap test.
        table_[kSize] = table_[0];
    }

    // phase in cycles, [0, 1)
    float at(double phase) const {
        // A phase of 0.25 lands on entry 512; 0.9999 gives 2047.8 and blends entries 2047 and
        // 2048. A phase of 1.0 or more could read past the table, which is why note() wraps its
        // phases.
        const double x = phase * kSize;
        const int i = static_cast<int>(x);
        const float f = static_cast<float>(x - i);
        return table_[i] + (table_[i + 1] - table_[i]) * f;
    }

private:
    static constexpr int kSize = 2048;
    std::vector<float> table_;
};

enum class Instrument { Pad, Keys, Bass, Pluck, Bell };

// beat counts from the start of the loop and beats is the time held, without the release that
// follows.
struct Note {
    double beat, beats;
    int midi;
    float velocity;
};

enum class Drum { Kick, Snare, Hat, OpenHat };

struct Hit {
    double beat;
    Drum drum;
    float velocity;
};

// Renders notes and hits into buffers from bus(), adding to what is there, so parts may overlap
// freely. Buffers passed in must come from the same mixer, as they are indexed up to length_. The
// noise source is shared by the drum hits, so reordering them changes the samples produced.
class LoopMixer {
public:
    LoopMixer(int rate, double bpm, int beats)
        : rate_(rate),
          samplesPerBeat_(rate * 60.0 / bpm),
          length_(static_cast<std::size_t>(std::lround(samplesPerBeat_ * beats))),
          noise_(0x4D05ull) {}

    std::size_t length() const { return length_; }
    std::vector<float> bus() const { return std::vector<float>(length_, 0.0f); }

    void note(std::vector<float>& out, Instrument inst, const Note& n) {
        const double freq = midiHz(n.midi);
        // From beats to seconds: 1.5 beats at 100 beats a minute are 0.9 s.
        const double held = n.beats * samplesPerBeat_ / rate_;
        const double release = releaseOf(inst);
        const std::size_t start = static_cast<std::size_t>(std::lround(n.beat * samplesPerBeat_));
        const std::size_t count = static_cast<std::size_t>((held + release) * rate_);
        // The harmonics stop near 9000 Hz: a 440 Hz note gets 20, the highest at 8800 Hz. The cap
        // of 40 bounds the work for low notes.
        const WaveTable& saw = table(std::clamp(int(9000.0 / freq), 1, 40), false);
        // This call may add a table while saw still refers to another; std::map keeps references
        // valid on insertion, which a vector would not.
        const WaveTable& square = table(std::clamp(int(7000.0 / freq), 1, 31), true);
        // The cap at 0.45 of the rate keeps the cutoff below half the rate, where the filter stops
        // being stable.
        Biquad tone = Biquad::lowPass(rate_, std::min(0.45 * rate_, cutoffOf(inst, freq)), 0.8);
        double phaseA = 0.0, phaseB = 0.25;
        for (std::size_t i = 0; i < count; ++i) {
            const double t = double(i) / rate_;
            const double env = envelope(inst, t, held);
            double v = 0.0;
            switch (inst) {
            case Instrument::Pad:
                v = 0.5 * (saw.at(phaseA) + saw.at(phaseB));
                // The second saw runs 0.4% sharp, so the two drift in and out of phase: at 440 Hz
                // they beat about 1.8 times a second.
                phaseB = wrap(phaseB + freq * 1.004 / rate_);
                break;
            case Instrument::Keys: {
                // Two-operator FM whose brightness fades as the note rings.
                const double index = 0.3 + 1.4 * std::exp(-t / 0.25);
                v = std::sin(kTwoPi * phaseA + index * std::sin(kTwoPi * phaseA));
                break;
            }
            case Instrument::Bass:
                v = std::sin(kTwoPi * phaseA) + 0.35 * saw.at(phaseA);
                v = std::tanh(1.5 * v);
                break;
            case Instrument::Pluck: v = square.at(phaseA); break;
            case Instrument::Bell:
                v = std::sin(kTwoPi * phaseA) + 0.25 * std::sin(kTwoPi * 2.0 * phaseA) * std::exp(-t / 0.3);
                break;
            }
            phaseA = wrap(phaseA + freq / rate_);
            // The modulo carries a tail over the loop's end to its start. The menu's last pad is
            // held from beat 12 to 16, and its 0.6 s release lands on the first beat.
            out[(start + i) % length_] += static_cast<float>(n.velocity * env * tone.process(float(v)));
        }
    }

    void hit(std::vector<float>& out, const Hit& h) {
        const std::size_t start = static_cast<std::size_t>(std::lround(h.beat * samplesPerBeat_));
        const double seconds = h.drum == Drum::Kick ? 0.45 : h.drum == Drum::OpenHat ? 0.3 : 0.2;
        const std::size_t count = static_cast<std::size_t>(seconds * rate_);
        Biquad snareBand = Biquad::bandPass(rate_, 2200.0, 0.7);
        Biquad hatHigh = Biquad::highPass(rate_, 7000.0, 0.7);
        double phase = 0.0;
        for (std::size_t i = 0; i < count; ++i) {
            const double t = double(i) / rate_;
            // Rises over the first 0.7 ms so the hit does not start with a jump.
            const double click = std::min(1.0, t / 0.0007);
            double v = 0.0;
            switch (h.drum) {
            case Drum::Kick: {
                const double f = 48.0 + 110.0 * std::exp(-t / 0.035);
                // The pitch falls from 158 Hz towards 48 Hz, so the phase is summed step by step;
                // computing it as frequency times time would bend the pitch wrongly. Here phase is
                // in radians, unlike the cycles in note().
                phase += kTwoPi * f / rate_;
                v = std::sin(phase) * std::exp(-t / 0.16);
                break;
            }
            case Drum::Snare:
                phase += kTwoPi * 185.0 / rate_;
                v = 0.9 * snareBand.process(noise_.bipolar()) * std::exp(-t / 0.07) +
                    0.5 * std::sin(phase) * std::exp(-t / 0.04);
                break;
            case Drum::Hat: v = 0.6 * hatHigh.process(noise_.bipolar()) * std::exp(-t / 0.025); break;
            case Drum::OpenHat: v = 0.5 * hatHigh.process(noise_.bipolar()) * std::exp(-t / 0.1); break;
            }
            // Fades out the last 10 ms, since the exponentials have not reached zero when the hit
            // is cut off. count - i is at least 1, so the unsigned subtraction cannot wrap.
            const double tail = std::min(1.0, (count - i) / (0.01 * rate_));
            out[(start + i) % length_] += static_cast<float>(h.velocity * click * tail * v);
        }
    }

    // A feedback echo treated as if the loop had always been playing, so the echoes of the last
    // bar are heard over the first.
    std::vector<float> echo(const std::vector<float>& dry, double delayBeats, float feedback, float wet) const {
        const std::size_t delay = static_cast<std::size_t>(std::lround(delayBeats * samplesPerBeat_));
        std::vector<float> y = dry;
        // y is updated in place, so a pass already carries echoes forward through the loop;
        // further passes feed the loop's end back into its start until that settles. Adding
        // length_ before subtracting keeps the unsigned index from wrapping, provided the delay is
        // no longer than the loop.
        for (int pass = 0; pass < 6; ++pass)
            for (std::size_t i = 0; i < length_; ++i) y[i] = dry[i] + feedback * y[(i + length_ - delay) % length_];
        std::vector<float> out(length_);
        // y - dry is the echoes alone, so wet leaves the direct sound at full level. With feedback
        // 0.35 and wet 0.5 the first echo has 0.175 of its strength.
        for (std::size_t i = 0; i < length_; ++i) out[i] = dry[i] + wet * (y[i] - dry[i]);
        return out;
    }

private:
    // One subtraction is enough because a step is freq / rate, well below one cycle for the notes
    // used.
    static double wrap(double phase) { return phase >= 1.0 ? phase - 1.0 : phase; }

    static double releaseOf(Instrument inst) {
        switch (inst) {
        case Instrument::Pad: return 0.6;
        case Instrument::Keys: return 0.25;
        case Instrument::Bass: return 0.06;
        case Instrument::Pluck: return 0.08;
        case Instrument::Bell: return 0.5;
        }
        return 0.1;
    }

    static double cutoffOf(Instrument inst, double freq) {
        switch (inst) {
        case Instrument::Pad: return 1400.0;
        case Instrument::Bass: return 700.0;
        case Instrument::Pluck: return std::max(2500.0, freq * 4.0);
        default: return 8000.0;
        }
    }

    // Level of a note t seconds in: a linear attack, an exponential fall towards sustain, then a
    // linear release. The release starts from the level reached at held, so there is no jump: a
    // bass note held 0.2 s is at about 0.76 then and reaches zero 0.06 s later.
    static double envelope(Instrument inst, double t, double held) {
        double attack = 0.005, decay = 0.3, sustain = 0.7;
        switch (inst) {
        case Instrument::Pad: attack = 0.25, decay = 0.5, sustain = 0.8; break;
        case Instrument::Keys: attack = 0.004, decay = 0.9, sustain = 0.0; break;
        case Instrument::Bass: attack = 0.004, decay = 0.25, sustain = 0.55; break;
        case Instrument::Pluck: attack = 0.002, decay = 0.12, sustain = 0.0; break;
        case Instrument::Bell: attack = 0.003, decay = 0.6, sustain = 0.0; break;
        }
        auto level = [&](double at) {
            if (at < attack) return at / attack;
            return sustain + (1.0 - sustain) * std::exp(-(at - attack) / decay);
        };
        if (t < held) return level(t);
        return level(held) * std::max(0.0, 1.0 - (t - held) / releaseOf(inst));
    }

    const WaveTable& table(int harmonics, bool oddOnly) {
        // The lowest bit tells the two shapes apart: 20 harmonics of saw give key 40, 20 of square
        // 41. Tables are costly to fill, so each is built once per mixer.
        const int key = harmonics * 2 + (oddOnly ? 1 : 0);
        auto it = tables_.find(key);
        if (it == tables_.end()) it = tables_.emplace(key, WaveTable(harmonics, oddOnly)).first;
        return it->second;
    }

    int rate_;
    // Kept fractional; positions are rounded one by one from the loop's start, so rounding errors
    // do not pile up along the loop.
    double samplesPerBeat_;
    std::size_t length_;
    SynthRandom noise_;
    std::map<int, WaveTable> tables_;
};

// The list must not be empty, and the first buffer sets the length for the rest.
std::vector<float> mix(std::initializer_list<std::pair<const std::vector<float>*, float>> buses) {
    std::vector<float> out(buses.begin()->first->size(), 0.0f);
    for (const auto& [bus, gain] : buses)
        for (std::size_t i = 0; i < out.size(); ++i) out[i] += gain * (*bus)[i];
    // tanh bends loud peaks instead of clipping them: a sum of 2.0 comes out at about 0.96.
    for (float& v : out) v = std::tanh(v);
    return out;
}

// Shared by the renderers and the length queries, so a change of tempo or length here reaches
// both.
struct LoopShape {
    const char* name;
    double bpm;
    int beats;
};
// Calm loop for the menus: four bars at 100 beats a minute. Driving: eight bars at 120.
constexpr LoopShape kMenuShape{"menu", 100.0, 16};
constexpr LoopShape kDriveShape{"drive", 120.0, 32};

ClipData menuLoop(int rate) {
    LoopMixer m(rate, kMenuShape.bpm, kMenuShape.beats);
    auto pads = m.bus(), keys = m.bus(), bass = m.bus(), lead = m.bus(), drums = m.bus();

    const std::vector<std::vector<int>> chords{{60, 64, 67, 71}, {57, 60, 64, 67}, {53, 57, 60, 64}, {55, 59, 62, 64}};
    const std::vector<int> roots{36, 33, 41, 43};
    for (int bar = 0; bar < 4; ++bar) {
        const double b = bar * 4.0;
        for (int pitch : chords[bar]) {
            // Pads play the chord an octave below the keys, and their four beats fill the bar.
            m.note(pads, Instrument::Pad, {b, 4.0, pitch - 12, 0.18f});
            m.note(keys, Instrument::Keys, {b, 2.0, pitch, 0.22f});
            m.note(keys, Instrument::Keys, {b + 2.5, 1.5, pitch, 0.16f});
        }
        const int r = roots[bar];
        for (const Note& n : {Note{b, 1.4, r, 0.8f}, Note{b + 1.5, 0.4, r, 0.6f}, Note{b + 2.0, 0.9, r + 7, 0.7f},
                              Note{b + 3.0, 0.9, r + 12, 0.6f}})
            m.note(bass, Instrument::Bass, n);
        for (const Hit& h : {Hit{b, Drum::Kick, 0.8f}, Hit{b + 2.5, Drum::Kick, 0.5f}, Hit{b + 1.0, Drum::Snare, 0.35f},
                             Hit{b + 3.0, Drum::Snare, 0.35f}})
            m.hit(drums, h);
        // Eight hats a bar, half a beat apart; the odd ones, between the beats, are the louder.
        for (int e = 0; e < 8; ++e) m.hit(drums, {b + e * 0.5, Drum::Hat, e % 2 ? 0.35f : 0.2f});
    }
    // Each entry is start beat, beats held, MIDI note and velocity, spread over the loop's 16
    // beats.
    const std::vector<Note> melody{
        {0, 1.5, 79, 0.5f},    {1.5, 0.5, 76, 0.4f}, {2, 1, 74, 0.4f},  {3, 1, 72, 0.45f},
        {4, 1.5, 76, 0.5f},    {5.5, 0.5, 72, 0.4f}, {6, 1, 71, 0.4f},  {7, 1, 69, 0.45f},
        {8, 1, 72, 0.45f},     {9, 1, 76, 0.45f},    {10, 1, 77, 0.5f}, {11, 0.5, 76, 0.4f},
        {11.5, 0.5, 74, 0.4f}, {12, 2, 74, 0.5f},    {14, 1, 71, 0.4f}, {15, 1, 74, 0.4f},
    };
    for (const Note& n : melody) m.note(lead, Instrument::Bell, n);

    const auto wetLead = m.echo(lead, 0.75, 0.35f, 0.5f);
    return ClipData::fromFloats(
        rate, mix({{&pads, 1.0f}, {&keys, 1.0f}, {&bass, 0.55f}, {&wetLead, 0.7f}, {&drums, 0.6f}}), 0.7f);
}

// Driving loop: the second half busier than the first.
ClipData driveLoop(int rate) {
    LoopMixer m(rate, kDriveShape.bpm, kDriveShape.beats);
    auto pads = m.bus(), bass = m.bus(), arp = m.bus(), drums = m.bus();

    const std::vector<std::vector<int>> chords{{57, 60, 64, 69}, {53, 57, 60, 65}, {55, 60, 64, 67}, {55, 59, 62, 67}};
    const std::vector<int> roots{45, 41, 48, 43};
    for (int bar = 0; bar < 8; ++bar) {
        const double b = bar * 4.0;
        // The four chords go round twice, once in each half.
        const int c = bar % 4;
        const bool busy = bar >= 4;
        for (int pitch : chords[c]) m.note(pads, Instrument::Pad, {b, 4.0, pitch, 0.13f});
        for (int e = 0; e < 8; ++e) {
            // The bass jumps an octave up on the third and seventh of its eight notes.
            const int pitch = roots[c] + (e == 2 || e == 6 ? 12 : 0);
            m.note(bass, Instrument::Bass, {b + e * 0.5, 0.4, pitch, e % 2 ? 0.6f : 0.8f});
        }
        for (int q = 0; q < 4; ++q) m.hit(drums, {b + q, Drum::Kick, 0.9f});
        m.hit(drums, {b + 1.0, Drum::Snare, 0.7f});
        m.hit(drums, {b + 3.0, Drum::Snare, 0.7f});
        for (int e = 0; e < 8; ++e) {
            if (e % 2) m.hit(drums, {b + e * 0.5, busy ? Drum::OpenHat : Drum::Hat, 0.45f});
            else if (busy) m.hit(drums, {b + e * 0.5, Drum::Hat, 0.25f});
        }
        // The busy half runs up and down the chord in sixteen notes a bar, an octave up. The other
        // half plays three notes over the root; the last is 27 semitones up in the first bar's
        // chord and 28 in the others, following the minor or major third of each chord.
        if (busy) {
            const std::vector<int>& tones = chords[c];
            constexpr int pattern[] = {0, 1, 2, 3, 2, 1, 2, 3};
            for (int s = 0; s < 16; ++s)
                m.note(arp, Instrument::Pluck, {b + s * 0.25, 0.2, tones[pattern[s % 8]] + 12, s % 4 ? 0.3f : 0.42f});
        } else {
            // A sparse riff on the root so the first half is not only chords.
            for (const Note& n : {Note{b + 0.0, 0.5, roots[c] + 24, 0.38f}, Note{b + 1.5, 0.5, roots[c] + 31, 0.3f},
                                  Note{b + 3.0, 0.5, roots[c] + 27 + (c == 0 ? 0 : 1), 0.3f}})
                m.note(arp, Instrument::Pluck, n);
        }
    }
    const auto wetArp = m.echo(arp, 0.75, 0.3f, 0.45f);
    return ClipData::fromFloats(rate, mix({{&pads, 1.0f}, {&bass, 0.5f}, {&wetArp, 0.8f}, {&drums, 0.7f}}), 0.7f);
}

}  // namespace

// A new loop has to be added here, in the shape lists of both length queries and in generate(),
// which compares names on its own.
const std::vector<std::string>& MusicGenerator::names() {
    static const std::vector<std::string> all{"menu", "drive"};
    return all;
}

// The menu loop gives 16 * 60 / 100 = 9.6 s, the driving loop 16 s.
std::optional<double> MusicGenerator::loopSeconds(const std::string& name) {
    for (const LoopShape& shape : {kMenuShape, kDriveShape})
        if (name == shape.name) return shape.beats * 60.0 / shape.bpm;
    return std::nullopt;
}

// Uses the same arithmetic and rounding as LoopMixer's length_, 423360 frames for the menu at
// 44100 Hz. The two must stay equal: the clip installer announces this length before rendering and
// plays silence if the samples differ in number.
std::optional<std::size_t> MusicGenerator::loopFrames(const std::string& name, int rate) {
    for (const LoopShape& shape : {kMenuShape, kDriveShape})
        if (name == shape.name) return static_cast<std::size_t>(std::lround(rate * 60.0 / shape.bpm * shape.beats));
    return std::nullopt;
}

std::optional<ClipData> MusicGenerator::generate(const std::string& name, int rate) {
    if (name == "menu") return menuLoop(rate);
    if (name == "drive") return driveLoop(rate);
    return std::nullopt;
}

}  // namespace revline
