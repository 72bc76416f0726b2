/*
 * Turns a clip's text into samples by its prefix: tones and silence are computed here, sfx: and
 * music: go to their generators by name, and what is left is taken as a path to a .wav or .ogg
 * file. Each branch checks its own arguments before any samples are allocated. Failures leave
 * through one Failure object, which writes the message and yields the nullopt to return.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <span>
#include <vector>

#include "engine/audio/MusicGenerator.h"
#include "engine/audio/OggFile.h"
#include "engine/audio/SoundGenerator.h"
#include "engine/audio/WavFile.h"
#include "engine/files/FileAccess.h"

namespace revline {
namespace {

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The whole text has to be a finite number: "2s", "" and "inf" give nullopt. from_chars ignores
// the locale, so the decimal point is a dot everywhere.
std::optional<double> parseNumber(const std::string& text) {
    double v = 0.0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Empty parts are kept, so "tone::1" gives three parts and fails later on its number rather than
// on the count. The last part is cut with a length near npos, which substr shortens to the end of
// the string.
std::vector<std::string> splitColons(const std::string& s) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = s.find(':', from);
        parts.push_back(s.substr(from, at - from));
        if (at == std::string::npos) return parts;
        from = at + 1;
    }
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// Lets a caller write "return fail(why);" from a function returning an optional. It holds a
// reference to the text, so it must not outlive the text it was made with.
class Failure {
public:
    Failure(const std::string& text, std::string* error) : text_(text), error_(error) {}
    std::nullopt_t operator()(const std::string& why) const {
        if (error_) *error_ = "clip \"" + text_ + "\": " + why;
        return std::nullopt;
    }

private:
    const std::string& text_;
    std::string* error_;
};

// Rounds to the nearest sample: 0.002 s is 88.2 samples and gives 88. A positive but tiny length
// can give 0, that is, an empty clip.
std::size_t samplesFor(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * ClipSynth::kSampleRate));
}

ClipData tone(double freq, double seconds) {
    const std::size_t n = samplesFor(seconds);
    // A few milliseconds of fade so a tone starts and stops without a click.
    const std::size_t fade = std::min<std::size_t>(n / 2, samplesFor(0.002));
    std::vector<float> s(n);
    for (std::size_t i = 0; i < n; ++i) {
        double v = 0.5 * std::sin(2.0 * std::numbers::pi * freq * double(i) / ClipSynth::kSampleRate);
        // fade is at most n / 2, so the two ramps never overlap, and when it is 0 neither division
        // is reached. The first and last samples of a faded tone are exactly 0.
        if (i < fade) v *= double(i) / fade;
        if (n - 1 - i < fade) v *= double(n - 1 - i) / fade;
        s[i] = static_cast<float>(v);
    }
    ClipData clip;
    clip.sampleRate = ClipSynth::kSampleRate;
    clip.samples.resize(n);
    for (std::size_t i = 0; i < n; ++i) clip.samples[i] = static_cast<std::int16_t>(std::lround(s[i] * 32767.0));
    return clip;
}

std::optional<ClipData> loadFile(const std::string& text, const std::string& contentDir, const Failure& fail) {
    std::filesystem::path path(text);
    // An absolute path is used as given; an empty contentDir leaves a relative path to the working
    // directory.
    if (path.is_relative() && !contentDir.empty()) path = std::filesystem::path(contentDir) / path;
    std::string ext = path.extension().string();
    // The cast to unsigned char matters: tolower is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (ext != ".wav" && ext != ".ogg")
        return fail("not a known clip form (tone:, silence:, sfx:, music:) nor a .wav or .ogg file");

    const files::FileBytes read = files::readFile(path, files::kContentLimit);
    if (read.status == files::ReadStatus::Missing) return fail("cannot open " + path.string());
    if (!read.ok()) return fail(path.string() + " " + read.problem);
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(read.bytes.data()), read.bytes.size());
    // The decoder's reason is collected apart so that the final message can put the path in front
    // of it.
    std::string why;
    std::optional<ClipData> clip =
        ext == ".wav" ? WavFile::decode(bytes, &why) : OggFile::decode(bytes, &why, ClipSynth::kMaxSeconds);
    if (!clip) return fail(path.string() + ": " + why);
    return clip;
}

}  // namespace

// These prefixes must match the branches of synthesize(); a new generated form has to be added in
// both places.
bool ClipSynth::isGenerated(const std::string& text) {
    return startsWith(text, "tone:") || startsWith(text, "silence:") || startsWith(text, "sfx:") ||
           startsWith(text, "music:");
}

std::optional<ClipData> ClipSynth::synthesize(const std::string& text, const std::string& contentDir,
                                              std::string* error) {
    const Failure fail(text, error);
    if (text.empty()) return fail("empty clip");

    if (startsWith(text, "tone:")) {
        const std::vector<std::string> parts = splitColons(text);
        if (parts.size() != 3) return fail("expected tone:FREQUENCY:SECONDS");
        const std::optional<double> freq = parseNumber(parts[1]);
        const std::optional<double> seconds = parseNumber(parts[2]);
        // A sine at or above half the sample rate cannot be represented and would fold back to a
        // lower pitch, hence the upper limit of 22050 Hz.
        if (!freq || *freq <= 0.0 || *freq >= kSampleRate / 2.0)
            return fail("frequency must be a number above 0 and below " + std::to_string(kSampleRate / 2) + " Hz");
        if (!seconds || *seconds <= 0.0 || *seconds > kMaxSeconds)
            return fail("seconds must be a number above 0 and at most 600");
        return tone(*freq, *seconds);
    }
    if (startsWith(text, "silence:")) {
        const std::vector<std::string> parts = splitColons(text);
        const std::optional<double> seconds = parts.size() == 2 ? parseNumber(parts[1]) : std::nullopt;
        // Unlike a tone, silence may last 0 seconds, which gives a clip without samples. The upper
        // limit bounds the allocation to 600 * 44100 = 26460000 samples.
        if (!seconds || *seconds < 0.0 || *seconds > kMaxSeconds)
            return fail("expected silence:SECONDS with seconds from 0 to 600");
        ClipData clip;
        clip.sampleRate = kSampleRate;
        clip.samples.assign(samplesFor(*seconds), 0);
        return clip;
    }
    if (startsWith(text, "sfx:")) {
        // substr(4) drops "sfx:"; the generator knows the bare names only.
        if (auto clip = SoundGenerator::generate(text.substr(4), kSampleRate)) return clip;
        return fail("unknown sound; known: " + joined(SoundGenerator::names()));
    }
    if (startsWith(text, "music:")) {
        if (auto clip = MusicGenerator::generate(text.substr(6), kSampleRate)) return clip;
        return fail("unknown music; known: " + joined(MusicGenerator::names()));
    }
    return loadFile(text, contentDir, fail);
}

}  // namespace revline
